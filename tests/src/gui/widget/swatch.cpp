/*
 * A test control that draws a solid rectangle over its bounds and reports presses and clicks to
 * its receiver. Its factory registers it as "SWATCH" while the factory lives.
 */
#include "swatch.h"

#include "core/accessors.h"
#include "kernel/graphics.h"
#include "xml/xml_node.h"

namespace ovra::test {

// The color is read as hex, with a fallback when the node has none.
Swatch::Swatch(const CXmlNode& node, IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, KEYBOARD_FOCUSABLE, MOUSE_TAKES),
      _color(node.GetHex("color", 0xFFFFFFFFu))
{
}

void Swatch::Render()
{
    // Tests of input and timing run without a screen.
    SSpriteQuad quad;
    const core::rect r = GetBounds();
    // Corners in the order top-left, top-right, bottom-right, bottom-left.
    const float xs[4] = {r.left, r.right, r.right, r.left};
    const float ys[4] = {r.top, r.top, r.bottom, r.bottom};
    for (int i = 0; i < 4; ++i) {
        quad._vertices[i].x = xs[i];
        quad._vertices[i].y = ys[i];
        quad._vertices[i].color = _color;
    }
    if (kernel::graphics.IsValid())
        kernel::graphics->DrawQuad(quad);
}

void Swatch::OnLeftDown()
{
    if (_receiver)
        _receiver->OnControlPress(this);
}

void Swatch::OnLeftUp()
{
    // A click counts only if the pointer is still over the control on release.
    if (_receiver && IsHovered())
        _receiver->OnControlClick(this);
}

SwatchFactory::SwatchFactory() : _provider(engine_impl::CreateControlsSystem())
{
    // The controls cell is filled before the registration through it; the destructor clears the
    // cell before destroying the provider.
    engine::controls.Fill(_provider->GetControls());
    engine::controls->RegisterControl("SWATCH", Swatch::Create);
}

SwatchFactory::~SwatchFactory()
{
    engine::controls.Clear();
    _provider->Destroy();
}

} // namespace ovra::test
