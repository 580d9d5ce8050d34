#include "program_entry.h"

#include "command_line.h"
#include "depot_providers.h"
#include "game_controls.h"
#include "game.h"
#include "game_engine_desc.h"
#include "save_folder_claim.h"
#include "start_stopwatches.h"

#include "core/accessors.h"
#include "core/random.h"
#include "core/report.h"
#include "core/timer.h"
#include "display_loss/display_loss.h"
#include "engine/controls.h"
#include "engine/engine.h"
#include "engine/loop.h"
#include "engine/values.h"
#include "kernel/log.h"
#include "kernel/window.h"
#include "os/os_sys.h"

#include <cstdio>
#include <exception>
#include <new>

namespace {

// What the loop answers when a crush ended it; the crush has been reported already.
constexpr int loop_crushed = 3;

// A failure no report has shown yet: logged while the log lives, and shown.
void report_failure(const char* text)
{
    if (ovra::kernel::log.IsValid())
        ovra::kernel::log->Error("%s", text);
    if (ovra::os::sys.IsValid())
        ovra::os::sys->ShowMessage(2, text, "Crush");
}

// Whatever of the game still lives goes before the engine, whose parts its destructors may
// use; nothing is left for the static teardown.
void free_game_objects()
{
    DestroyUserEventDepot();
    DestroyDepotsAfterScenes();
    DestroyLevelDepot();
}

int run_application(const ovra::EngineDesc& desc, const char* argument,
                    const ApplicationHooks& application, CSaveFolderClaim* claim)
{
    ovra::core::start_timer(start_stopwatch);
    ovra::core::start_timer(total_stopwatch);
    if (!ovra::InitEngine(desc)) {
        ovra::ShutdownEngine();
        return 0; // another copy runs on the save folder and was brought to the front
    }
    if (claim) {
        const ovra::WindowHandle window = ovra::kernel::window->GetHandle();
        claim->PublishWindow(single_instance::X11WindowOf(window));
        // A display that goes away ends the game as a close request does, with its exit save.
        // Only the program's own run: it changes how the whole process meets X errors.
        display_loss::EndOnDisplayLoss(window);
    }
    ovra::kernel::log->Debug("Engine initialized in %5.3f seconds",
                             static_cast<double>(ovra::core::lap_timer(start_stopwatch)));

    if (const std::optional<int> level = DebugStartLevel(argument))
        ovra::engine::values->CreateValue("debug_start_level", ovra::core::variant(*level));
    RegisterGameControls(*ovra::engine::controls.get());

    std::shared_ptr<ovra::IRunnable> app = application.make();
    const int loop_result = ovra::engine::loop->Run(app);
    app.reset();
    application.free();
    free_game_objects();
    ovra::ShutdownEngine();
    return loop_result == loop_crushed ? 1 : 0;
}

} // namespace

int RunInEngine(ovra::EngineDesc desc, const char* argument, const ApplicationHooks& application,
                CSaveFolderClaim* claim)
{
    if (claim) {
        desc._kernel._store._claim_folder = [claim](const std::string& save_folder) {
            return claim->Claim(save_folder);
        };
        desc._kernel._store._holds_folder = [claim] { return claim->HoldsFolder(); };
    }
    try {
        return run_application(desc, argument, application, claim);
    } catch (const ovra::core::crush_exception& crush) {
        // The crush report has shown its own box already.
        if (ovra::kernel::log.IsValid())
            ovra::kernel::log->Error(static_cast<int>(crush.line()), crush.file().c_str(), "%s",
                                     crush.what());
    } catch (const std::bad_alloc&) {
        report_failure("Program crushed - not enough memory.");
    } catch (const std::exception& failure) {
        char text[1024];
        std::snprintf(text, sizeof text, "Program crushed - %s", failure.what());
        report_failure(text);
    } catch (...) {
        report_failure("Program crushed - unknown exception.");
    }
    application.free();
    free_game_objects();
    ovra::ShutdownEngine();
    return 1;
}

int RunGame(const char* argument)
{
    CSaveFolderClaim claim;
    ovra::core::seed_random(0);
    std::shared_ptr<CGame> game;
    const ApplicationHooks application{
        [&game] {
            game = std::make_shared<CGame>();
            return game;
        },
        [&game] {
            // After a crush the exit never ran: the game's objects go now, without saving.
            if (game)
                game->FreeDepots();
            game.reset();
        }};
    return RunInEngine(MakeGameEngineDesc(), argument, application, &claim);
}
