#pragma once

#include "kernel/graphics.h"

#include <cstdint>

// The device's presentation as a test sets it: whether swaps wait for the display, its refresh
// rate and the digest of what each frame drew. It keeps the sync it was asked for.
class TestPresentation : public ovra::IGraphicsInternal {
public:
    bool vsync = false;
    bool swaps_wait = false;
    int refresh_rate = 60;
    uint64_t digest = 0;

    void SetCallback(int, ovra::GraphicsCallback) override {}
    void OffCallback(int, ovra::GraphicsCallback) override {}
    void SetVsync(bool on) override { vsync = on; }
    bool IsVsyncOn() const override { return vsync; }
    bool IsSwapPaced() override { return vsync && swaps_wait; }
    int GetRefreshRate() const override { return refresh_rate; }
    uint64_t GetDrawnDigest() const override { return digest; }
    bool DecodeAhead(const char*) override { return false; }
    void DropDecodedAhead() override {}
};
