/*
 * Shows a text label built either from an XML node's label description or from a description given
 * in code, and passes moves, hit tests, drawing and bounds to that label.
 */
#include "gui/controls/text_control.h"

#include "gui/controls/control_parts.h"
#include "xml/label_desc_parser.h"
#include "xml/xml_node.h"

namespace ovra {
namespace {

LabelDesc read_text(const CXmlNode& node)
{
    LabelDesc text;
    ParseLabelDesc(text, node);
    return text;
}

// A box only when both sides are given.
CLabel make_text_label(const LabelDesc& text, float x, float y, float width, float height)
{
    // Example: width 100 with height 0 gives an unboxed label, both sides 0.
    const bool box = width > 0 && height > 0;
    return CLabel(gui_impl::label_text(text), x, y, box ? width : 0, box ? height : 0,
                  text._angle);
}

} // namespace

// The label is built from _position, which the base constructor has already set, since bases are
// initialised before members.
AGuiTextControl::AGuiTextControl(const CXmlNode& node, IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, KEYBOARD_NONE, MOUSE_NONE),
      _label(make_text_label(read_text(node), _position.x, _position.y,
                             node.GetFloat("width", 0), node.GetFloat("height", 0)))
{
}

// The control rect has no size; the label is unboxed.
AGuiTextControl::AGuiTextControl(const LabelDesc& text, float x, float y,
                                 int32_t mouse_transparency)
    : CGuiControl(nullptr, KEYBOARD_NONE, MOUSE_NONE, core::rect(x, y, x, y), mouse_transparency),
      _label(make_text_label(text, x, y, 0, 0))
{
}

bool AGuiTextControl::OnMove(float* x, float* y)
{
    _label.SetPosition(*x, *y);
    return true;
}

bool AGuiTextControl::IsPointInside(float x, float y)
{
    return _label.HitTest(x, y, _mouse_transparency);
}

void AGuiTextControl::Render() { _label.Render(); }

std::string AGuiTextControl::GetDebugInfo(const CXmlNode& node) const
{
    const std::string string = node.GetString("string");
    const std::string style = node.GetString("style");
    std::string text = "label string=\"" + string + "\"";
    // The style is added only when given and different from the string. Example: string "a" and
    // style "b" give label string="a" style="b".
    if (!style.empty() && style != string)
        text += " style=\"" + style + "\"";
    return text;
}

core::rect AGuiTextControl::GetBounds() const
{
    // Bounds are refreshed before reading so they match the label's current text and place.
    _label.UpdateBounds();
    return _label.GetBounds();
}

} // namespace ovra
