/*
 * Shows a check box made of a box sprite, a check sprite that is updated and drawn only while
 * checked, and an optional caption beside the box. A left press followed by a release still over
 * the control toggles the state. Each toggle, whether from the mouse or from SetChecked, is
 * reported to the receiver; SetChecked with the current value reports nothing.
 */
#include "gui/controls/check_box.h"

#include "gui/controls/control_kinds.h"
#include "gui/controls/control_parts.h"
#include "objects/label.h"
#include "objects/sprite.h"
#include "xml/label_desc_parser.h"
#include "xml/xml_node.h"

namespace ovra {
namespace {

// The caption starts this far right of the box.
constexpr float kCaptionGap = 5.0f;

} // namespace

CGuiCheckBox::CGuiCheckBox(const CXmlNode& node, IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, KEYBOARD_FOCUSABLE, MOUSE_TAKES)
{
    const SGuiCheckBoxDesc kind = FindCheckBoxKind(node);
    ApplyKind(&kind, node);
}

CGuiCheckBox::~CGuiCheckBox() = default;

void CGuiCheckBox::ApplyKind(const SGuiCheckBoxDesc* kind, const CXmlNode& node)
{
    // Without a kind, a warning is logged and no parts are made, so the control draws nothing and
    // takes no hits.
    if (!CheckKindSet(kind, "Check box '%s': kind not set. Control ignored."))
        return;
    // Each part is a sprite at the control's position plus its offset, with its own width and
    // height.
    const auto part = [this](const SGuiCheckBoxPart& p) {
        return gui_impl::make_sprite(p._sprite, _position.x + p._offset.x,
                                     _position.y + p._offset.y, p._width, p._height);
    };
    _box = part(kind->_box);
    _check = part(kind->_check);
    _hover_sound = kind->_hover_sound;
    _pressed_sound = kind->_pressed_sound;

    const CXmlNode caption = node.SelectNode("Caption");
    if (!caption.IsValid())
        return;
    LabelDesc text;
    ParseLabelDesc(text, caption);
    const core::point offset = caption.GetPoint("offset", core::point());
    // The caption is first made at the origin only to measure it, then moved into place.
    _caption = gui_impl::make_label(text, 0, 0);
    _caption->UpdateBounds();
    const core::rect made = _caption->GetBounds();
    const float box_height = _box->GetHeight();
    // The caption is centred on the box: a box 20 high and a caption 12 high give top + offset.y +
    // 4, and it starts 5 right of the box, plus offset.x.
    _caption->SetPosition(_position.x + _box->GetWidth() + kCaptionGap + offset.x,
                          _position.y + offset.y + box_height / 2 - made.GetHeight() / 2);
}

void CGuiCheckBox::SetChecked(bool checked)
{
    if (checked == _checked)
        return;
    Toggle();
}

void CGuiCheckBox::Toggle()
{
    _checked = !_checked;
    if (_receiver)
        _receiver->OnCheckBoxChanged(this);
}

void CGuiCheckBox::OnMouseEnter()
{
    PlaySound(_hover_sound);
    CGuiControl::OnMouseEnter();
}

void CGuiCheckBox::OnLeftDown()
{
    PlaySound(_pressed_sound);
    // The mark lets OnLeftUp toggle only for a press that began here; OnCaptureReleased clears it.
    _pressed = 1;
}

void CGuiCheckBox::OnLeftUp()
{
    if (_pressed == 1 && _hovered)
        Toggle();
}

void CGuiCheckBox::OnCaptureReleased() { _pressed = 0; }

bool CGuiCheckBox::IsPointInside(float x, float y)
{
    // Only the box takes the pointer, with _mouse_transparency passed to its hit test; the caption
    // is not clickable.
    return _box && _box->HitTest(x, y, _mouse_transparency);
}

bool CGuiCheckBox::OnMove(float* x, float* y)
{
    const float dx = *x - _position.x;
    const float dy = *y - _position.y;
    for (AGfxObject* part : {static_cast<AGfxObject*>(_box.get()),
                             static_cast<AGfxObject*>(_caption.get()),
                             static_cast<AGfxObject*>(_check.get())})
        if (part)
            part->MoveBy(dx, dy);
    return true;
}

bool CGuiCheckBox::Update(float dt)
{
    if (_box)
        _box->Update(dt);
    if (_caption)
        _caption->Update(dt);
    if (_check && _checked)
        _check->Update(dt);
    return true;
}

void CGuiCheckBox::Render()
{
    gui_impl::render_visible(_box);
    gui_impl::render_visible(_caption);
    if (_checked)
        gui_impl::render_visible(_check);
}

std::string CGuiCheckBox::GetDebugInfo(const CXmlNode& node) const
{
    return Describe("checkbox", node, "kind");
}

core::rect CGuiCheckBox::GetBounds() const
{
    gui_impl::bounds_union bounds;
    if (_box)
        bounds.Add(_box->GetBounds());
    if (_check)
        bounds.Add(_check->GetBounds());
    if (_caption) {
        _caption->UpdateBounds();
        bounds.Add(_caption->GetBounds());
    }
    // Without any part, the control's own bounds are used.
    return bounds.IsEmpty() ? CGuiControl::GetBounds() : bounds.Get();
}

} // namespace ovra
