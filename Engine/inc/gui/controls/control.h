#pragma once

#include "core/noncopyable.h"
#include "engine/controls.h"
#include "gui/controls/event_receiver.h"
#include "gui/widget/widget.h"

#include <cstdint>
#include <string>

namespace ovra {

// The base of the controls the controls factory makes from "Control" elements. It tells its
// receiver (not owned, may be null: then no event is sent) when the mouse enters, leaves or
// rests on it; a concrete control adds its look, its left-button and keyboard handling and
// names GuiControlCreator<itself> among its bases.
//
// Read from the node besides the widget's common attributes: "mouse_transparency", the alpha
// a pixel must reach in the pixel-exact shape tests of sprite controls (0: bounds and hit
// polygon only).
class CGuiControl : public AWidget, private core::noncopyable {
public:
    // Built shown unless the node's "visible" is false.
    CGuiControl(const CXmlNode& node, IGuiEventReceiver* receiver, int32_t keyboard_mode,
                int32_t mouse_mode);
    // A control that another control builds inside itself: no node and no id, shown, at
    // (x, y) with the given size and shape-test threshold.
    CGuiControl(IGuiEventReceiver* receiver, int32_t keyboard_mode, int32_t mouse_mode,
                const core::rect& place, int32_t mouse_transparency);
    ~CGuiControl() override;

    // Kept for derived classes' use; the base does nothing with it.
    virtual void ControlHook() {}

    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseHold() override;
    // Mouse buttons other than the left one (1 the right one).
    void NotifyButtonDown(int32_t button);
    void NotifyButtonUp(int32_t button);

    IGuiEventReceiver* GetReceiver() const { return _receiver; }
    int32_t GetMouseTransparency() const { return _mouse_transparency; }

protected:
    // False, with the warning (a format with one %s for the control's id) and nothing else
    // done, when the control was handed no kind record.
    bool CheckKindSet(const void* record, const char* warning) const;
    // A control without a size of its own (0 by 0) takes its kind's.
    void TakeKindSize(float width, float height);
    // The one-line self-description: the word, then ' attribute="value"' when the node is
    // valid and the attribute not empty.
    static std::string Describe(const char* word, const CXmlNode& node, const char* attribute);
    // Plays a sample by alias with its own defaults; nothing for an empty alias or while the
    // media system is missing.
    static void PlaySound(const std::string& alias);

    IGuiEventReceiver* _receiver = nullptr;
    int32_t _mouse_transparency = 0;
};

} // namespace ovra
