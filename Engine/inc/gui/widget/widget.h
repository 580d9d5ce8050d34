#pragma once

#include "core/geometry.h"
#include "engine/runnable.h"

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace ovra {

class AWidgetContainer;
class CXmlNode;

// Show states: a widget is visible in every state but HIDDEN and takes input only when SHOWN.
enum EWidgetState : int32_t {
    WIDGET_HIDDEN = 0,
    WIDGET_HIDING = 1,  // a closing transition runs
    WIDGET_SHOWING = 2, // an opening transition runs
    WIDGET_SHOWN = 3,
};

enum EKeyboardMode : int32_t {
    KEYBOARD_NONE = 0,
    KEYBOARD_UNFOCUSED = 1, // receives keys without holding the focus
    KEYBOARD_FOCUSABLE = 2,
};

enum EMouseMode : int32_t {
    MOUSE_NONE = 0,
    MOUSE_TAKES = 1,
};

// The base of everything in the GUI tree. Widgets live in boost::shared_ptr; a parent owns its
// children and each child keeps a plain pointer back to its parent.
//
// The runnable faces: a widget class implements its own steps as Update and Render, which are
// also the C++ overriders of IUpdatable::Update and IRenderable::Render (C++ cannot give one
// class two distinct functions of that name and signature). Whoever drives a widget tree calls
// IUpdatableUpdate and IRenderableRender instead: these skip hidden widgets and, for a
// container, walk the children.
class AWidget : public IRunnable, public boost::enable_shared_from_this<AWidget> {
public:
    AWidget(int32_t keyboard_mode, int32_t mouse_mode, int32_t initial_state);
    AWidget(int32_t initial_state, const CXmlNode& node, int32_t keyboard_mode,
            int32_t mouse_mode);
    AWidget(const CXmlNode& node, int32_t initial_state, int32_t keyboard_mode,
            int32_t mouse_mode)
        : AWidget(initial_state, node, keyboard_mode, mouse_mode)
    {
    }

    void ProcessInput(float dt) override;
    ~AWidget() override;
    void Start() override {}
    void Stop() override {}
    bool OnActivate() override { return true; }
    bool OnDeactivate() override { return true; }
    bool OnClose() override { return true; }
    bool OnDeviceReset() override { return true; }

    virtual bool IsInsideRect(const core::point& p) { return IsPointInside(p.x, p.y); }
    virtual bool IsInsideRect(float x, float y) { return IsPointInside(x, y); }
    // Asked before a move; may change the target, false refuses the move.
    virtual bool OnMove(float* x, float* y);
    // The shape test; the base tests the rectangle with all four edges inside.
    virtual bool IsPointInside(float x, float y);
    virtual void OnParentChanged() {}
    virtual void OnDetached() {}
    // True when an opening transition was started; the state then stays SHOWING until
    // FinishShowing.
    virtual bool BeginShowTransition() { return false; }
    virtual void OnShow() {}
    virtual bool BeginHideTransition() { return false; }
    virtual void OnHide() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnModalChanged() {}
    virtual void OnFocus() {}
    virtual void OnKillFocus() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseLeave() {}
    virtual void OnMouseHold() {}
    virtual void OnCaptureReleased() {}
    virtual void OnKeyboardInput() {}
    virtual void OnChar(uint32_t character) { (void)character; }
    virtual void OnKeyboardInputEnd() {}
    virtual void OnLeftDown() {}
    virtual void OnLeftUp() {}
    virtual void OnRightDown() {}
    virtual void OnRightUp() {}
    virtual void OnWheel(int32_t steps) { (void)steps; }
    virtual void OnMouseMove(const core::point& position, const core::point& delta)
    {
        (void)position, (void)delta;
    }
    virtual void OnMouseInput() {}
    bool Update(float dt) override = 0;
    virtual void BeginRender() {}
    void Render() override = 0;
    virtual void EndRender() {}
    virtual void SetPosition(float x, float y);
    virtual bool IsModal() const { return _modal; }
    virtual bool IsActive() const { return _state == WIDGET_SHOWN && _enabled; }
    virtual bool IsActiveInTree() const;
    virtual int32_t GetKeyboardMode() const { return _keyboard_mode; }
    virtual int32_t GetMouseMode() const { return _mouse_mode; }
    // Shown and under the point; the enabled flag is not tested here.
    virtual bool HitTest(const core::point& p);
    virtual bool HasMouseCapture() const { return false; }
    virtual bool ProcessKeyboard();
    virtual void SetFocus();
    virtual void KillFocus();
    virtual bool ProcessMouse(float dt);
    virtual void MouseEnter();
    virtual void MouseLeave();
    virtual void MouseHold();
    virtual void ReleaseCapture();
    virtual void SaveFocus() {}
    virtual bool ContainsPoint(const core::point& p) { return IsPointInside(p.x, p.y); }
    virtual bool ContainsPoint(float x, float y) { return IsPointInside(x, y); }
    // Debugging hooks for tools; nothing in the engine calls them.
    virtual void DebugHookA() {}
    virtual void DebugKeys() {}
    virtual void DebugHookB() {}
    virtual std::string GetDebugInfo(const CXmlNode& node) const;
    virtual std::string GetDebugInfoExtra() const { return {}; }
    virtual core::rect GetBounds() const { return core::rect(_position, _size); }
    virtual void DebugHookC(int32_t argument) { (void)argument; }

    // Skips hidden widgets; see the class comment.
    virtual bool IUpdatableUpdate(float dt);
    virtual void IRenderableRender();

    void LoadCommonAttributes(const CXmlNode& node, int32_t initial_state);

    const std::string& GetId() const { return _id; }
    int32_t GetOrder() const { return _order; }
    int32_t GetShowState() const { return _state; }
    bool IsVisible() const { return _state != WIDGET_HIDDEN; }
    bool IsHiding() const { return _state == WIDGET_HIDING; }
    bool IsShowing() const { return _state == WIDGET_SHOWING; }
    bool IsEnabled() const { return _enabled; }
    bool IsFocused() const { return _focused; }
    bool IsHovered() const { return _hovered; }
    float GetLeft() const { return _position.x; }
    float GetTop() const { return _position.y; }
    const core::point& GetPosition() const { return _position; }
    const core::point& GetSize() const { return _size; }
    float GetMouseHoldDelay() const { return _mouse_hold_delay; }
    AWidgetContainer* GetParent() const { return _parent; }

    // A parent re-keys the widget under the new id.
    void SetId(const std::string& id);
    // A parent re-sorts its children.
    void SetOrder(int32_t order);
    // Stores the position without asking OnMove.
    void MoveTo(float x, float y);
    void MoveBy(const core::point& delta);
    void SetSize(float width, float height);

    void SetParent(AWidgetContainer* parent);
    void RemoveFromParent();

    void Show();
    void Hide();
    void ShowNow();
    void HideNow();
    void FinishShowing();
    void FinishHiding();

    void Enable();
    void Disable();
    void SetModal(bool modal);

protected:
    boost::shared_ptr<AWidget> SharedSelf() { return shared_from_this(); }

    // What IRenderableRender draws between BeginRender and EndRender; a container adds its
    // children.
    virtual void RenderContent() { Render(); }

    // The single-widget steps, which a container runs for itself after its children.
    void KillOwnFocus();
    void LeaveOwnHover();
    void ReleaseOwnCapture();

    std::string _id;
    int32_t _order = 0;
    int32_t _keyboard_mode = KEYBOARD_NONE;
    int32_t _mouse_mode = MOUSE_NONE;
    core::point _position;
    core::point _size;
    int32_t _state = WIDGET_HIDDEN;
    bool _enabled = true;
    bool _focused = false;
    bool _modal = false;
    bool _hovered = false;
    float _mouse_hold_delay = 0.6f;
    AWidgetContainer* _parent = nullptr;

private:
    void AfterShowInParent();
    void AfterHideInParent();
    // KillFocus when focused, MouseLeave when hovered: what a widget with no parent to clear
    // its records does when it stops taking input.
    void DropInputFlags();
};

} // namespace ovra
