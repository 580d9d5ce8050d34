#pragma once

#include "irr/irrlicht_api.h"

namespace irr::gui {

// The 3D device's cursor: it never moves, so the library's scenes never see the mouse; 3D
// objects that react to the mouse read the engine's input instead.
class COvraCursorControl final : public ICursorControl {
public:
    explicit COvraCursorControl(const core::dimension2d<u32>& window_size)
        : _window_size(window_size)
    {
    }

    void setVisible(bool visible) override { _visible = visible; }
    bool isVisible() const override { return _visible; }
    void setPosition(const core::position2d<f32>&) override {}
    void setPosition(f32, f32) override {}
    void setPosition(const core::position2d<s32>&) override {}
    void setPosition(s32, s32) override {}
    const core::position2d<s32>& getPosition() override { return _position; }
    core::position2d<f32> getRelativePosition() override
    {
        return {_window_size.Width ? static_cast<f32>(_position.X) / _window_size.Width : 0.0f,
                _window_size.Height ? static_cast<f32>(_position.Y) / _window_size.Height : 0.0f};
    }
    void setReferenceRect(core::rect<s32>*) override {}

private:
    core::dimension2d<u32> _window_size;
    core::position2d<s32> _position{0, 0};
    bool _visible = true;
};

} // namespace irr::gui
