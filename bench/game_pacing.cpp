// The game's own scenes, each run for a fixed time with the frame cap on and then off: the
// main menu over the city while the pointer moves over it and while nothing moves, the city
// with the fireworks of the epoch celebration, a level in play whose balls keep falling (a
// scripted player makes the moves the game's hint offers) and the same level paused behind its
// dialog. The still menu runs once more as the loop ran it before it rested or was capped: every
// frame drawn though nothing in it changes, the cost of an idle menu then. For each it prints the
// frames a second, the CPU of the whole process (the driver's and the mixer's threads too) a
// second and a frame, and the main thread's CPU a frame. Run it on a display, real or virtual:
//   xvfb-run -s "-screen 0 1920x1080x24" build/bench/bench_game_pacing [seconds, default 5]
#include "bench_timing.h"
#include "game_bench_run.h"

#include "Scenes/City/fireworks_widget.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/game_field.h"
#include "Scenes/Game/game_scene.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/game_mode.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"
#include "frame_pacing.h"
#include "game.h"
#include "game_config_files.h"
#include "program_entry.h"
#include "scene_ids.h"

#include "core/accessors.h"
#include "engine/loop.h"
#include "kernel/graphics.h"
#include "kernel/window.h"
#include "gui/controls/control.h"
#include "gui/widget/gui_dialog.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <SDL2/SDL.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using steady = std::chrono::steady_clock;

// Time for a scene to come in, or for the cap to take, before it is measured.
constexpr std::chrono::seconds settle_time{2};

struct Measurement {
    std::string scene;
    std::string compared_scene; // whose capped run this uncapped one is compared with
    bool capped = false;
    int frames = 0;
    double seconds = 0.0;
    double process_cpu = 0.0;
    double main_cpu = 0.0;
};

SDL_Window* GameWindow() { return ovra::kernel::window->GetHandle(); }

// The pointer moved to the point, as the window system tells it.
void PushMove(const ovra::core::point& at)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = SDL_GetWindowID(GameWindow());
    event.motion.x = static_cast<int>(at.x);
    event.motion.y = static_cast<int>(at.y);
    SDL_PushEvent(&event);
}

// A press and a release at the point.
void PushClick(const ovra::core::point& at)
{
    PushMove(at);
    for (const uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(GameWindow());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(at.x);
        event.button.y = static_cast<int>(at.y);
        SDL_PushEvent(&event);
    }
}

void PushKeyTap(SDL_Scancode key)
{
    for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.windowID = SDL_GetWindowID(GameWindow());
        event.key.keysym.scancode = key;
        event.key.keysym.sym = SDL_GetKeyFromScancode(key);
        SDL_PushEvent(&event);
    }
}

// Closes a hint the game put up, as a click on its own button does.
void AnswerHint(const ovra::AScene& scene)
{
    for (const auto& widget : scene.GetChildren()) {
        auto* dialog = dynamic_cast<ovra::CGuiDialog*>(widget.get());
        if (!dialog || widget->GetShowState() != ovra::WIDGET_SHOWN)
            continue;
        for (const char* id : {"ID_OK", "ID_CONTINUE"})
            if (const auto button = dialog->FindChild<ovra::CGuiControl>(id))
                return dialog->OnControlClick(button.get());
    }
}

// Plays the level in play: whenever the field stands still it asks the game's own hint for a
// move near the pointer and makes it, a click on each ball in a frame of its own.
class HintPlayer {
public:
    void Frame(CGameScene& scene)
    {
        if (scene.GetState() == GAME_STATE_HINT)
            AnswerHint(scene);
        if (scene.GetState() != GAME_STATE_PLAYING)
            return;
        const CLevelDepot& level = *level_depot_holder.Get();
        if (!_clicks.empty()) {
            PushClick(level.GetCellCenter(_clicks.front()));
            _clicks.pop_front();
            return;
        }
        CGameField& field = scene.GetField();
        if (!field.IsIdle())
            return;
        CAvailMoveHint& hint = field.GetMoveHint();
        if (!hint.HasCandidates()) {
            // The field looks for moves near the cell under the pointer.
            PushClick(level.GetCellCenter(level._cell_count / 2));
            return;
        }
        hint.Show();
        const auto [first, second] = hint.GetHintedPair();
        _clicks = {first, second};
    }

private:
    std::deque<int> _clicks;
};

// A scene of the tour: entered once, played every frame, measured once it is ready, with the cap
// on and then off; a reference measured only without the cap stands for the uncapped run of the
// scene it names.
struct Stage {
    std::string name;
    std::function<void()> enter;
    std::function<bool()> ready;
    std::function<void()> play;
    std::string reference_for;
};

// The game run by the engine's loop as the program runs it, taken through the stages.
class SceneTour : public ovra::IRunnable {
public:
    SceneTour(std::chrono::seconds measured, std::vector<Measurement>& results)
        : _measured(measured), _results(results)
    {
    }

    void Start() override;
    void Stop() override
    {
        if (_fireworks)
            _fireworks->SetParent(nullptr);
        _game.Stop();
    }
    void ProcessInput(float dt) override { _game.ProcessInput(dt); }
    bool Update(float dt) override;
    void Render() override { _game.Render(); }
    bool OnActivate() override { return _game.OnActivate(); }
    bool OnDeactivate() override { return _game.OnDeactivate(); }
    bool OnClose() override { return _game.OnClose(); }
    bool OnDeviceReset() override { return _game.OnDeviceReset(); }

    // After a crush the exit never ran.
    void FreeGame() { _game.FreeDepots(); }

private:
    enum class Phase { entering, settling, measuring };

    std::vector<Stage> MakeStages();
    void StartFireworks();
    void Measure(bool capped);
    void Record(steady::time_point now);

    CGame _game;
    std::chrono::seconds _measured;
    std::vector<Measurement>& _results;
    std::vector<Stage> _stages;
    size_t _stage = 0;
    Phase _phase = Phase::entering;
    bool _capped = true;
    steady::time_point _phase_start;
    int _frames = 0;
    double _process_cpu = 0.0;
    double _main_cpu = 0.0;
    HintPlayer _player;
    int _pointer_steps = 0;
    ovra::core::point _pointer;
    boost::shared_ptr<CFireworksWidget> _fireworks;
};

// What the splash scene runs over its frames runs at once here, and the tour plays as a player
// who is already known, so no first-start dialog stands in the way.
void SceneTour::Start()
{
    SDL_RaiseWindow(GameWindow());
    SDL_SetWindowInputFocus(GameWindow());
    const ovra::core::ref_ptr<ovra::CXmlFile> game_cfg = new ovra::CXmlFile("Settings/game_cfg.xml");
    ReadGameConfig(game_cfg->SelectNode("Config"), UserSettings{});
    for (int step = 0; step < _game.GetStepCount(); ++step)
        _game.InitStep(step);
    if (!epochs_depot_holder.Get())
        CreateEpochsDepot("Settings/Scenes/Shop/epochs.xml");
    CUserProfiles& profiles = *user_profiles_holder.Get();
    profiles.AddUser("Bench", true);
    profiles.SetCurUser("Bench");
    // A player who has asked for no tutorials: none stops the level to explain it.
    user_event_depot_holder.Get()->CancelTutorials();
    _stages = MakeStages();
    _stages.front().enter();
}

std::vector<Stage> SceneTour::MakeStages()
{
    const auto always = [] { return true; };
    const auto idle = [] {};
    const auto game_state = [this](int state) {
        return [this, state] { return _game.GetGameScene()->GetState() == state; };
    };
    return {
        // A player looking over the menu: the pointer goes round, a little each frame.
        {"menu, pointer moving", [this] { _game.SwitchScene(SCENE_MENU, 1); }, always,
         [this] {
             const float turn = 0.05f * static_cast<float>(++_pointer_steps);
             _pointer = {512.0f + 300.0f * std::cos(turn), 384.0f + 200.0f * std::sin(turn)};
             PushMove(_pointer);
         },
         {}},
        {"menu, still", idle, always, idle, {}},
        // The pointer reported where it already is: input, so the loop never rests, and the
        // picture stays the same.
        {"menu, still, no rest", idle, always, [this] { PushMove(_pointer); },
         "menu, still"},
        {"city with fireworks",
         [this] {
             _game.SwitchScene(SCENE_CITY, 1);
             StartFireworks();
         },
         always, idle, {}},
        {"level in play",
         [this] {
             CUser& user = *user_holder.Get();
             user.SetMode(GAME_MODE_ADVENTURE, 0);
             user.StartAdventure();
             _game.SwitchScene(SCENE_GAME, 0);
         },
         game_state(GAME_STATE_PLAYING),
         [this] { _player.Frame(*_game.GetGameScene()); },
         {}},
        {"level paused", idle, game_state(GAME_STATE_PAUSE),
         [this] {
             CGameScene& scene = *_game.GetGameScene();
             if (scene.GetState() == GAME_STATE_HINT)
                 AnswerHint(scene);
             else if (scene.GetState() == GAME_STATE_PLAYING)
                 PushKeyTap(SDL_SCANCODE_ESCAPE);
         },
         {}},
    };
}

// The epoch celebration's salvo from the shop's data, over the city, kept going.
void SceneTour::StartFireworks()
{
    const ovra::core::ref_ptr<ovra::CXmlFile> shop =
        new ovra::CXmlFile("Settings/Scenes/Shop/shop.xml");
    _fireworks = boost::make_shared<CFireworksWidget>(
        shop->SelectNode("Shop/EpochComplete/Fireworks"), 50, 0, 0, ovra::WIDGET_HIDDEN);
    _fireworks->SetParent(_game.GetCurScene());
    _fireworks->Start(false);
}

void SceneTour::Measure(bool capped)
{
    _capped = capped;
    ApplyFramePacing(capped);
    std::fprintf(stderr, "%s, cap %s: swaps %s, the loop's rate %.0f\n",
                 _stages[_stage].name.c_str(), capped ? "on" : "off",
                 ovra::kernel::graphics_internal->IsSwapPaced() ? "wait" : "do not wait",
                 static_cast<double>(ovra::engine::loop->GetFps()));
    _phase = Phase::settling;
    _phase_start = steady::now();
}

void SceneTour::Record(steady::time_point now)
{
    const Stage& stage = _stages[_stage];
    _results.push_back({stage.name, stage.reference_for.empty() ? stage.name : stage.reference_for,
                        _capped, _frames,
                        std::chrono::duration<double>(now - _phase_start).count(),
                        bench::ProcessCpuSeconds() - _process_cpu,
                        bench::ThreadCpuSeconds() - _main_cpu});
}

bool SceneTour::Update(float dt)
{
    const bool running = _game.Update(dt);
    if (_stage == _stages.size())
        return false;
    const Stage& stage = _stages[_stage];
    const steady::time_point now = steady::now();
    switch (_phase) {
    case Phase::entering:
        stage.play();
        if (stage.ready())
            Measure(stage.reference_for.empty());
        break;
    case Phase::settling:
        stage.play();
        if (now - _phase_start >= settle_time) {
            _phase = Phase::measuring;
            _phase_start = now;
            _frames = 0;
            _process_cpu = bench::ProcessCpuSeconds();
            _main_cpu = bench::ThreadCpuSeconds();
        }
        break;
    case Phase::measuring:
        stage.play();
        ++_frames;
        if (now - _phase_start < _measured)
            break;
        Record(now);
        if (_capped) {
            Measure(false);
        } else if (++_stage < _stages.size()) {
            _phase = Phase::entering;
            _stages[_stage].enter();
        }
        break;
    }
    return running;
}

void PrintTable(const std::vector<Measurement>& results)
{
    std::printf("%-20s %-4s %9s %14s %14s %14s\n", "scene", "cap", "frames/s", "process CPU %",
                "CPU ms/frame", "main ms/frame");
    for (const Measurement& m : results) {
        const double frames = m.frames > 0 ? m.frames : 1;
        std::printf("%-20s %-4s %9.1f %14.1f %14.2f %14.2f\n", m.scene.c_str(),
                    m.capped ? "on" : "off", m.frames / m.seconds,
                    100.0 * m.process_cpu / m.seconds, 1000.0 * m.process_cpu / frames,
                    1000.0 * m.main_cpu / frames);
    }
    for (const Measurement& off : results) {
        if (off.capped)
            continue;
        const auto on = std::find_if(results.begin(), results.end(), [&](const Measurement& m) {
            return m.capped && m.scene == off.compared_scene;
        });
        if (on == results.end())
            continue;
        std::printf("%-20s process CPU a second, capped / %s: %.2f\n", on->scene.c_str(),
                    off.scene == on->scene ? "uncapped" : off.scene.c_str(),
                    (on->process_cpu / on->seconds) / (off.process_cpu / off.seconds));
    }
}

} // namespace

int main(int argc, char** argv)
{
    const std::chrono::seconds measured{argc > 1 ? std::max(1, std::atoi(argv[1])) : 5};

    std::vector<Measurement> results;
    const int code = bench::RunInGameEngine<SceneTour>(
        "bench_game_pacing", [&] { return std::make_shared<SceneTour>(measured, results); });
    PrintTable(results);
    return code;
}
