/*
 * A text control that passes its work to its inner label: effects, alpha, updates and angle all go
 * through to it. A debug hook turns the label with two numeric-pad keys, and the debug line shows
 * the angle when it is not zero.
 */
#include "gui/controls/label_control.h"

#include "core/accessors.h"
#include "core/variant.h"
#include "kernel/input.h"

namespace ovra {
namespace {

// Numeric-pad keys by scan code.
constexpr int kPadDivide = 181;
constexpr int kPadMultiply = 55;

} // namespace

CGuiLabel::CGuiLabel(const CXmlNode& node, IGuiEventReceiver* receiver)
    : AGuiTextControl(node, receiver)
{
}

void CGuiLabel::AddEffect(const boost::shared_ptr<AEffect>& effect) { _label.AddEffect(effect); }

void CGuiLabel::SetAlpha(uint8_t alpha) { _label.SetAlpha(alpha); }

void CGuiLabel::SetSecondColorAlpha(uint8_t alpha) { _label.SetSecondColorAlpha(alpha); }

bool CGuiLabel::Update(float dt)
{
    _label.Update(dt);
    return true;
}

void CGuiLabel::DebugKeys()
{
    if (!kernel::keyboard.IsValid())
        return;
    // Each call checks both keys, calling SetAngle with 1 for one key and -1 for the other; if
    // both are down, both calls are made.
    if (kernel::keyboard->IsPressed(kPadDivide))
        _label.SetAngle(1, true);
    if (kernel::keyboard->IsPressed(kPadMultiply))
        _label.SetAngle(-1, true);
}

std::string CGuiLabel::GetDebugInfoExtra() const
{
    const float angle = _label.GetAngle();
    // A label that is not turned adds nothing to the debug line.
    return angle == 0 ? std::string() : "angle=" + core::to_string(angle);
}

} // namespace ovra
