/*
 * Tests the engine's run entry with an application that does one thing in Start. Run builds a test
 * engine description and passes RunInEngine an argument and two hooks: one makes the application
 * and keeps it in _app, the other counts its release in _freed. Start either pushes an SDL quit
 * event so the loop ends normally, reports at crush level, or throws. Each test then checks the
 * exit code, the release count and, on failure, the log text.
 */
#include "program_entry.h"

#include "game_engine_desc.h"
#include "game_engine_fixture.h"

#include "core/accessors.h"
#include "core/report.h"
#include "engine/values.h"

#include <SDL2/SDL.h>

#include <stdexcept>

namespace {

// An application that does one thing when the loop starts it: asks to close, crushes or
// throws. It notes the debug start level it finds.
class OneShotApp : public ovra::IRunnable {
public:
    enum class Act { close, crush, throw_error };
    explicit OneShotApp(Act act) : _act(act) {}

    void Start() override
    {
        const ovra::CGameValue* level = ovra::engine::values->FindValue("debug_start_level");
        // The tests expect 12 for the argument "12" and an empty optional for a null argument, so
        // an empty optional, not zero, marks a run started without one.
        _level = level ? std::optional<int>(level->_value.ToInt()) : std::nullopt;
        if (_act == Act::crush)
            OVRA_REPORT(ovra::core::report_crush, "Broken on purpose");
        if (_act == Act::throw_error)
            throw std::runtime_error("boom");
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        // The pushed quit event ends the engine's loop, which gives the normal exit that the first
        // test expects to return 0.
        SDL_PushEvent(&quit);
    }
    void Stop() override {}
    void ProcessInput(float) override {}
    bool Update(float) override { return true; }
    void Render() override {}
    bool OnActivate() override { return true; }
    bool OnDeactivate() override { return true; }
    bool OnClose() override { return true; }
    bool OnDeviceReset() override { return true; }

    std::optional<int> _level;

private:
    Act _act;
};

class ProgramRun : public GameEngineFixture {
protected:
    int Run(OneShotApp::Act act, const char* argument)
    {
        // This resets the count on every run, because the first test runs twice and each check
        // must count only the latest run.
        _freed = 0;
        const ApplicationHooks hooks{[this, act] {
                                         // The shared pointer is kept so the test can still read
                                         // _level after the engine has released the application.
                                         _app = std::make_shared<OneShotApp>(act);
                                         return _app;
                                     },
                                     [this] { ++_freed; }};
        return RunInEngine(ForTest(MakeGameEngineDesc()), argument, hooks, nullptr);
    }

    std::shared_ptr<OneShotApp> _app;
    int _freed = 0;
};

TEST_F(ProgramRun, ANormalRunEndsWithZeroAndKeepsTheDebugStartLevel)
{
    EXPECT_EQ(Run(OneShotApp::Act::close, "12"), 0);
    EXPECT_EQ(_app->_level, 12);
    EXPECT_EQ(_freed, 1);
    EXPECT_EQ(Run(OneShotApp::Act::close, nullptr), 0);
    EXPECT_EQ(_app->_level, std::nullopt);
}

TEST_F(ProgramRun, ACrushInsideTheLoopEndsWithOne)
{
    EXPECT_EQ(Run(OneShotApp::Act::crush, nullptr), 1);
    EXPECT_EQ(_freed, 1);
    EXPECT_NE(Read(SavePath("log.html")).value_or("").find("Broken on purpose"),
              std::string::npos);
}

TEST_F(ProgramRun, AnyOtherFailureIsReportedAndEndsWithOne)
{
    EXPECT_EQ(Run(OneShotApp::Act::throw_error, nullptr), 1);
    EXPECT_EQ(_freed, 1);
    EXPECT_NE(Read(SavePath("log.html")).value_or("").find("Program crushed - boom"),
              std::string::npos);
}

} // namespace
