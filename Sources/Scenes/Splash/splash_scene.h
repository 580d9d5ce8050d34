#pragma once

#include "game_init.h"
#include "step_runner.h"

#include "core/ref_ptr.h"
#include "gui/widget/scene.h"
#include "kernel/audio.h"
#include "xml/xml_node_list.h"

#include <boost/shared_ptr.hpp>

#include <string>

class CSplashDialog;
class CInitDialog;

// The first scene: shows the splash screens of "Settings/Scenes/Splash/splash.xml" one after
// another, then starts the splash music and runs the application's start-up steps, behind the
// loading screen when there is one, and finishes with result 0. While the splash screens show,
// the textures the steps will load are decoded ahead.
class CSplashScene : public ovra::AScene {
public:
    explicit CSplashScene(IGameInit& init);
    ~CSplashScene() override;

    bool Load() override;
    void Unload() override {}
    void OnReloadEnd() override {}
    void OnEnter() override;
    void OnLeave() override;
    bool UpdateAfterChildren(float dt) override;
    void RenderAfterChildren() override {}
    void Render() override {}

    // 0 before the scene is entered, 1 while the splash screens show, 2 from the start-up on.
    int GetPhase() const { return _phase; }
    // The splash music, which plays on into the menu; empty when none plays.
    ovra::core::ref_ptr<ovra::IChannel> GetMusicChannel() const { return _music_channel; }

private:
    void StepShowSplashDialogs();
    void StepStartUp();
    void StartMusic();
    void RunAllInitSteps();

    CStepRunner<CSplashScene> _runner{this};
    int _phase = 0;
    bool _decoded_ahead = false; // every texture of the scripts is decoded or loaded
    std::string _music_alias;
    int _music_volume = 0;
    float _music_fade_time = 0.0f;
    ovra::core::ref_ptr<ovra::IChannel> _music_channel;
    boost::shared_ptr<CSplashDialog> _splash_dialog;
    ovra::CXmlNodeList _dialog_nodes;
    boost::shared_ptr<CInitDialog> _init_dialog;
    IGameInit& _game_init;
};
