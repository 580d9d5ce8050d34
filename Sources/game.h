#pragma once

#include "game_init.h"
#include "wide_screen_decorator.h"

#include "core/timer.h"
#include "engine/runnable.h"
#include "gui/widget/scene.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <optional>

class CCommonDialogs;
class CCommonCity;
class CGameScene;
class CMenuScene;
class CShopScene;
class CSplashScene;
class CSaveFile;
struct StepReport;

// The application that the engine loop runs: keeps the scenes by id, drives the current one each
// frame and moves from scene to scene by their results; reads the configuration when it starts
// and writes the user's settings and frees the game's objects when it stops.
class CGame : public ovra::IRunnable, public IGameInit {
public:
    CGame();
    ~CGame() override;

    void ProcessInput(float dt) override;
    void Start() override;
    void Stop() override;
    bool OnActivate() override;
    bool OnDeactivate() override;
    bool OnClose() override { return true; }
    bool OnDeviceReset() override;
    bool Update(float dt) override;
    void Render() override;

    int GetStepCount() const override;
    void InitStep(int step) override;

    // Keeps the scene under the id (an id already taken keeps its scene), then loads and shows
    // the scene.
    void RegisterScene(int id, const boost::shared_ptr<ovra::AScene>& scene);
    // Stops the current scene and starts the one under the id with the entry parameter. False
    // when there is no scene under the id.
    bool SwitchScene(int id, int param);

    int GetCurSceneId() const { return _cur_scene_id; }
    ovra::AScene* GetCurScene() const { return _cur_scene.get(); }
    CGameScene* GetGameScene() const { return _game_scene.get(); }
    CMenuScene* GetMenuScene() const { return _menu_scene.get(); }
    CShopScene* GetShopScene() const { return _shop_scene.get(); }
    int GetPrevSceneId() const { return _prev_scene_id; }
    // A player's state loaded from the save tree starts with no scene to go back to.
    void ResetPrevSceneId() { _prev_scene_id = 0; }

    // The dialogs every scene shares; empty before the start-up steps that build them.
    const boost::shared_ptr<CCommonDialogs>& GetCommonDialogs() const { return _common_dialogs; }

    // The root of the save tree (game_save_tree.cpp): the player, the chips, the user events,
    // the trophy room and the game scene.
    template <class Archive>
    void serialize(Archive& ar, unsigned version);

    // Releases the scenes and frees the game's objects in their order, without saving: the exit
    // does this after its saves, and the program entry when the loop ended without an exit.
    void FreeDepots();

private:
    void ReadConfig();
    // Attaches the save tree to the profiles and loads the current player into it.
    void LoadCurUser();
    void CreateHiscores();
    void SaveConfigAndFreeDepots();
    void SaveUserSettings();
    void FinishSplash();
    void OfferPlayTime() const;
    void RunStep(int step, StepReport& report);
    void FinishStartup(StepReport& report);
    void ReportStartupTime() const;

    boost::shared_ptr<CCommonDialogs> _common_dialogs;
    boost::shared_ptr<CCommonCity> _common_city;
    boost::shared_ptr<CSplashScene> _splash_scene;
    boost::shared_ptr<CMenuScene> _menu_scene;
    boost::shared_ptr<ovra::AScene> _city_scene;
    boost::shared_ptr<CShopScene> _shop_scene;
    boost::shared_ptr<CGameScene> _game_scene;
    std::map<int, boost::shared_ptr<ovra::AScene>> _scenes;
    boost::shared_ptr<ovra::AScene> _cur_scene;
    int _cur_scene_id = 0;
    ovra::core::timer<ovra::core::loop_clock> _play_time_timer;
    int _prev_scene_id = 0;
    std::optional<bool> _use_cheats; // read on the first input step
    std::unique_ptr<CSaveFile> _config_file; // the user's "config.xml"
    CWideScreenDecorator _decorator;
};
