#pragma once

#include "game_init.h"

#include "core/ref_ptr.h"
#include "gui/widget/scene.h"
#include "kernel/audio.h"

// The first scene: runs the application's start-up steps. This stand-in runs them all in its
// first frame and then stays on an empty screen, since there is no menu yet to go on to; the
// splash screens replace it.
class CSplashScene : public ovra::AScene {
public:
    explicit CSplashScene(IGameInit& init);

    bool Load() override { return true; }
    void Unload() override {}
    bool Update(float dt) override;
    void Render() override {}

    // 1 while the splash screens show, 2 once the loading screen shows.
    int GetPhase() const { return 2; }
    // The splash music, which plays on into the menu; empty when none plays.
    ovra::core::ref_ptr<ovra::IChannel> GetMusicChannel() const { return {}; }

private:
    IGameInit& _init;
    int _next_step = 0;
};
