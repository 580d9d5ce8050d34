#pragma once

#include "core/report.h"
#include "core/strings.h"
#include "gui/widget/child_walk.h"
#include "gui/widget/widget.h"

#include <boost/core/demangle.hpp>
#include <boost/pointer_cast.hpp>

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace ovra {

// A widget that owns other widgets, keeps them in drawing order (ascending order, equal orders
// in the order of adding) and routes the frame's input among them: a child that captured the
// mouse keeps it until every button is up or a press lands outside it, a modal child takes
// all other input, else the top-most active child under the cursor gets the mouse and the
// focused child (moved by Tab, Shift+Tab or arrow keys) the keyboard.
//
// Children join and leave through their own SetParent and RemoveFromParent; the container's
// AddChild and RemoveChild are the parent side of those calls.
class AWidgetContainer : public AWidget {
public:
    using child_ptr = boost::shared_ptr<AWidget>;

    explicit AWidgetContainer(int32_t keyboard_mode);
    AWidgetContainer(int32_t initial_state, const CXmlNode& node, int32_t keyboard_mode,
                     int32_t mouse_mode);
    ~AWidgetContainer() override;

    void SetPosition(float x, float y) override;
    bool IsModal() const override { return _modal || _modal_child; }
    int32_t GetKeyboardMode() const override { return _tree_keyboard_mode; }
    int32_t GetMouseMode() const override { return _tree_mouse_mode; }
    bool HitTest(const core::point& p) override;
    bool HasMouseCapture() const override { return _captured_child; }
    bool ProcessKeyboard() override;
    bool ProcessMouse(float dt) override;
    void KillFocus() override;
    void MouseLeave() override;
    void ReleaseCapture() override;
    void SaveFocus() override;

    virtual bool UpdateAfterChildren(float dt)
    {
        (void)dt;
        return true;
    }
    virtual void RenderAfterChildren() {}
    virtual bool ContainsPointDeep(const core::point& p) { return ContainsPointDeep(p.x, p.y); }
    virtual bool ContainsPointDeep(float x, float y);

    // Hidden containers do nothing; a false own Update skips the children for the frame.
    bool IUpdatableUpdate(float dt) override;
    void UpdateChildren(float dt);
    void RenderChildren();

    void AddChild(const child_ptr& child);
    void RemoveChild(const child_ptr& child);
    void RemoveAllChildren();
    void RenameChild(const std::string& old_id, AWidget* child);
    void SortChildren();

    child_ptr FindChild(const std::string& id) const;
    // A missing child is fatal.
    child_ptr GetChild(const std::string& id) const;

    template <class T>
    boost::shared_ptr<T> FindChild(const std::string& id) const
    {
        return boost::dynamic_pointer_cast<T>(FindChild(id));
    }

    // A missing child or one of another type is fatal.
    template <class T>
    boost::shared_ptr<T> GetChild(const std::string& id) const
    {
        boost::shared_ptr<T> child = boost::dynamic_pointer_cast<T>(GetChild(id));
        if (!child)
            core::report(core::report_crush, false, "Engine/inc/gui/widget", __LINE__,
                         core::format("Widget '%s' can't be cast to type '%s'!", id.c_str(),
                                      boost::core::demangle(typeid(T).name()).c_str()));
        return child;
    }

    // Calls f with a shared pointer to every child in drawing order; f may add or remove
    // children.
    template <class F>
    void ForEachChild(F f)
    {
        CChildWalk walk(_walks, CChildWalk::FORWARD, ChildCount());
        for (int32_t at = walk.Next(); at >= 0; at = walk.Next()) {
            const child_ptr child = _children[at];
            f(child);
        }
    }

    void SetModalChild(AWidget* child);
    void RemoveModalChild(AWidget* child);
    void UpdateModalChild(AWidget* child);
    void SetHoveredChild(AWidget* child);
    void SetFocusedChild(AWidget* child) { _focused_child = child; }
    // Moves the focus among the active focusable children: > 0 forwards, < 0 backwards, with
    // wrap-around; 0 re-applies the current focus.
    void MoveFocus(int32_t direction);

    AWidget* GetModalChild() const { return _modal_child; }
    AWidget* GetFocusedChild() const { return _focused_child; }
    AWidget* GetHoveredChild() const { return _hovered_child; }
    AWidget* GetCapturedChild() const { return _captured_child; }
    const std::vector<child_ptr>& GetChildren() const { return _children; }

protected:
    void RenderContent() override;

    // Clears the record of a child that gives up a role; the child calls these on its parent.
    friend class AWidget;
    void ForgetFocusedChild(const AWidget* child);
    void ForgetHoveredChild(const AWidget* child);
    void ForgetCapturedChild(const AWidget* child);

    std::vector<child_ptr> _children;
    std::map<std::string, child_ptr> _children_by_id;
    int32_t _children_keyboard_mode = KEYBOARD_NONE;
    int32_t _children_mouse_mode = MOUSE_NONE;
    int32_t _tree_keyboard_mode = KEYBOARD_NONE;
    int32_t _tree_mouse_mode = MOUSE_NONE;
    // 1 Tab and Shift+Tab, 2 Left and Right, 3 Up and Down, anything else no focus keys.
    int32_t _focus_keys = 1;
    bool _clearing = false;
    AWidget* _modal_child = nullptr;
    AWidget* _focused_child = nullptr;
    AWidget* _hovered_child = nullptr;
    AWidget* _captured_child = nullptr;
    AWidget* _focus_to_restore = nullptr;
    float _hover_time = 0.0f;

private:
    int32_t ChildCount() const { return static_cast<int32_t>(_children.size()); }
    int32_t PositionOf(const AWidget* child) const;
    // Forgets every record that names the child.
    void ForgetChild(const AWidget* child);
    // Erases the id's entry when it maps the child; a shadowed sibling of that id takes it.
    void UnmapChild(const std::string& id, const AWidget* child);
    // From the children other than the leaving one.
    void RecomputeModes(const AWidget* leaving);
    void ResetModes();
    void RaiseModes(const AWidget& child);
    int32_t FocusKeyDirection() const;
    AWidget* NextFocusable(int32_t direction) const;
    // Adds dt to the hover time; the hold fires in the frame the rest first passes the delay.
    void AdvanceHoverTime(float dt);
    bool RouteCapturedMouse(float dt, const core::point& p);
    bool RouteModalMouse(float dt, const core::point& p);
    bool RouteMouseUnderCursor(float dt, const core::point& p, bool& handled);

    CChildWalk* _walks = nullptr;
};

} // namespace ovra
