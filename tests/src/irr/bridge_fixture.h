#pragma once

#include "irr/irrlicht_api.h"
#include "kernel/graphics/impl/dx9_graphics.h"
#include "test_screen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ovra::kernel_impl {

// Collects what the library's logger writes.
class LogCollector final : public irr::IEventReceiver {
public:
    bool OnEvent(const irr::SEvent& event) override
    {
        if (event.EventType == irr::EET_LOG_TEXT_EVENT)
            texts.emplace_back(event.LogEvent.Text);
        return false;
    }
    bool Saw(const std::string& text) const;

    std::vector<std::string> texts;
};

// A window, the graphics device and the 3D device it made, inside an open scene cleared black.
class BridgeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Identity transforms and a viewport of the whole screen: clip space straight onto it.
    void MapClipSpaceToScreen();
    // ARGB of one pixel of the scene being drawn (alpha dropped).
    uint32_t RgbAt(int x, int y);
    // A library texture of one colour (ARGB).
    irr::video::ITexture* SolidTexture(const char* name, uint32_t color);
    // A material that shows its texture as it is.
    static irr::video::SMaterial Unlit(irr::video::ITexture* texture);

    bool with_depth_buffer = true; // as the game runs; set before SetUp
    std::optional<test::TestScreen> screen;
    CDx9Graphics* graphics = nullptr;
    irr::IrrlichtDevice* device = nullptr;
    irr::video::IVideoDriver* driver = nullptr;
    LogCollector log;
};

} // namespace ovra::kernel_impl
