#pragma once

#include "engine/controls.h"
#include "gui/controls/control.h"

#include <cstdint>

namespace ovra::test {

// A control for dialog tests: a solid rectangle of its "color" (ARGB, opaque white by
// default) that reports a left press and click to its receiver.
class Swatch : public CGuiControl, public GuiControlCreator<Swatch> {
public:
    Swatch(const CXmlNode& node, IGuiEventReceiver* receiver);

    bool Update(float) override { return true; }
    void Render() override;
    void OnLeftDown() override;
    void OnLeftUp() override;

private:
    uint32_t _color;
};

// The controls factory in its cell for the life of the object, knowing the type "SWATCH".
class SwatchFactory {
public:
    SwatchFactory();
    ~SwatchFactory();
    SwatchFactory(const SwatchFactory&) = delete;
    SwatchFactory& operator=(const SwatchFactory&) = delete;

private:
    core::singleton_ref<engine_impl::IControlsProvider> _provider;
};

} // namespace ovra::test
