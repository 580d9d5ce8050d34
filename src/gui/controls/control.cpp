/*
 * Serves as the base of GUI controls: it keeps the receiver and the mouse transparency, forwards
 * pointer and button events to the receiver when one is set, and offers helpers for kind checks,
 * kind size, debug text and sounds.
 */
#include "gui/controls/control.h"

#include "core/accessors.h"
#include "engine/media.h"
#include "kernel/log.h"
#include "xml/xml_node.h"

namespace ovra {

CGuiControl::CGuiControl(const CXmlNode& node, IGuiEventReceiver* receiver,
                         int32_t keyboard_mode, int32_t mouse_mode)
    : AWidget(WIDGET_SHOWN, node, keyboard_mode, mouse_mode), _receiver(receiver),
      _mouse_transparency(node.GetInt("mouse_transparency", 0))
{
}

// A control made from code takes its place and size from the rect; a rect with equal corners, as
// base buttons pass, gives size zero.
CGuiControl::CGuiControl(IGuiEventReceiver* receiver, int32_t keyboard_mode,
                         int32_t mouse_mode, const core::rect& place,
                         int32_t mouse_transparency)
    : AWidget(keyboard_mode, mouse_mode, WIDGET_SHOWN), _receiver(receiver),
      _mouse_transparency(mouse_transparency)
{
    MoveTo(place.left, place.top);
    SetSize(place.GetWidth(), place.GetHeight());
}

CGuiControl::~CGuiControl() { ControlHook(); }

void CGuiControl::OnMouseEnter()
{
    if (_receiver)
        _receiver->OnControlEnter(this);
}

void CGuiControl::OnMouseLeave()
{
    if (_receiver)
        _receiver->OnControlLeave(this);
}

void CGuiControl::OnMouseHold()
{
    if (_receiver)
        _receiver->OnControlHold(this);
}

void CGuiControl::NotifyButtonDown(int32_t button)
{
    if (_receiver)
        _receiver->OnControlButtonDown(this, button);
}

void CGuiControl::NotifyButtonUp(int32_t button)
{
    if (_receiver)
        _receiver->OnControlButtonUp(this, button);
}

bool CGuiControl::CheckKindSet(const void* record, const char* warning) const
{
    // A non-null record passes; otherwise the warning is logged with the control's id filling its
    // %s, and false is returned.
    if (record)
        return true;
    if (kernel::log.IsValid())
        kernel::log->Warning(warning, _id.c_str());
    return false;
}

void CGuiControl::TakeKindSize(float width, float height)
{
    // The kind's size applies only when the control has no size at all, so a size already set is
    // kept.
    if (_size.x == 0.0f && _size.y == 0.0f)
        SetSize(width, height);
}

std::string CGuiControl::Describe(const char* word, const CXmlNode& node, const char* attribute)
{
    // For example, the word glyph with kind="ok" on the node gives glyph kind="ok"; without the
    // attribute, only the word is returned.
    std::string text = word;
    const std::string value = node.GetString(attribute);
    if (!value.empty())
        text += std::string(" ") + attribute + "=\"" + value + "\"";
    return text;
}

void CGuiControl::PlaySound(const std::string& alias)
{
    // An empty alias or a missing media system means no sound.
    if (!alias.empty() && engine::media.IsValid())
        engine::media->PlaySound(alias);
}

} // namespace ovra
