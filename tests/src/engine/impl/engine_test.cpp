/*
 * Runs the whole engine start and shut-down with InitEngine and ShutdownEngine. XDG_DATA_HOME
 * points at a temporary folder, so the save folder "engine" and its log.html land there. Each test
 * compares the stage counts from GetEngineStages and which global cells hold a service, then reads
 * the log for which lines appear and in what order. The cases are a full run, a crush partway
 * through the kernel stage, and a program that declines its save folder.
 */
#include "engine/engine.h"

#include "engine/impl/engine_stages.h"

#include "core/accessors.h"
#include "core/report.h"

#include "scoped_temp_folder.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using ovra::engine_impl::GetEngineStages;

// An engine whose save folder, and with it the log, lives in a fresh folder.
class EngineTest : public ::testing::Test {
protected:
    EngineTest()
    {
        desc._kernel._store._mode = 1;
        // LogText reads log.html from this folder, so the two names have to match.
        desc._kernel._store._store_folder_in_work = "engine";
        desc._kernel._window._title = "Engine test";
    }

    std::string LogText() const
    {
        // A log that was never written gives an empty text, so Positions then reports npos for
        // every line.
        std::ifstream file(folder / "engine/log.html");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The position of each line in the log, in the order given; npos for a missing one.
    std::vector<size_t> Positions(const std::vector<std::string>& lines) const
    {
        const std::string text = LogText();
        std::vector<size_t> positions;
        for (const std::string& line : lines)
            positions.push_back(text.find(line));
        return positions;
    }

    static void ExpectInOrder(const std::vector<size_t>& positions)
    {
        for (size_t i = 0; i < positions.size(); ++i) {
            // ASSERT leaves only this helper at the first missing line, since the order check
            // needs both positions to exist.
            ASSERT_NE(positions[i], std::string::npos) << "line " << i;
            if (i > 0) {
                EXPECT_LT(positions[i - 1], positions[i]) << "line " << i;
            }
        }
    }

    static void ExpectEveryCellEmpty()
    {
        using namespace ovra;
        EXPECT_FALSE(os::io.IsValid());
        EXPECT_FALSE(os::keyboard.IsValid());
        EXPECT_FALSE(kernel::store.IsValid());
        EXPECT_FALSE(kernel::log.IsValid());
        EXPECT_FALSE(kernel::file_system.IsValid());
        EXPECT_FALSE(kernel::window.IsValid());
        EXPECT_FALSE(kernel::graphics.IsValid());
        EXPECT_FALSE(kernel::audio.IsValid());
        EXPECT_FALSE(kernel::input.IsValid());
        EXPECT_FALSE(kernel::mouse.IsValid());
        EXPECT_FALSE(resources::xml_cache.IsValid());
        EXPECT_FALSE(resources::cursor_cache.IsValid());
        EXPECT_FALSE(engine::values.IsValid());
        EXPECT_FALSE(engine::observers.IsValid());
        EXPECT_FALSE(engine::controls.IsValid());
        EXPECT_FALSE(engine::loop.IsValid());
        EXPECT_EQ(core::get_report_callback(), nullptr);
    }

    scoped_temp_folder folder;
    // Declared after folder because it reads folder's path, so member order guarantees the folder
    // exists first.
    scoped_env data_home{"XDG_DATA_HOME", folder.path().c_str()};
    ovra::EngineDesc desc;
};

TEST_F(EngineTest, StartsAndStopsInOrder)
{
    ovra::InitEngine(desc);
    const auto stages = GetEngineStages();
    EXPECT_EQ(stages._kernel, 8);
    EXPECT_EQ(stages._systems, 13);
    EXPECT_EQ(stages._caches, 1);
    EXPECT_EQ(stages._particles, 2);
    EXPECT_TRUE(ovra::kernel::graphics.IsValid());
    EXPECT_TRUE(ovra::kernel::input_internal.IsValid());
    EXPECT_TRUE(ovra::resources::gui_cache.IsValid());
    EXPECT_TRUE(ovra::engine::controls.IsValid());
    EXPECT_TRUE(ovra::engine::loop.IsValid());
    ovra::ShutdownEngine();

    ExpectEveryCellEmpty();
    ExpectInOrder(Positions({"Creating engine kernel...", "Kernel initialized in ",
                             "Creating resource manager...", "Resource manager initialized in ",
                             "Creating engine systems...", "Engine systems initialized in ",
                             "Destroying engine systems...", "Destroying resource manager...",
                             "Destroying engine kernel...", "All seems ok. Bye."}));
    // A second shut-down finds nothing left to destroy.
    ovra::ShutdownEngine();
    ExpectEveryCellEmpty();
}

TEST_F(EngineTest, CrushInAMiddleStageUnwindsTheStagesBuilt)
{
    {
        // The stream closes at the end of the block, so the bytes are on disk before InitEngine
        // opens the pak.
        std::ofstream pak(folder / "broken.pak", std::ios::binary);
        pak << "this is no archive at all";
    }
    desc._kernel._file_system._use_pak = true;
    desc._kernel._file_system._pak_name = folder / "broken.pak";

    EXPECT_THROW(ovra::InitEngine(desc), ovra::core::crush_exception);
    // The throw comes while the file system is being built: the log made before it is still up,
    // and the systems stage never began.
    EXPECT_EQ(GetEngineStages()._kernel, 3);
    EXPECT_EQ(GetEngineStages()._systems, 0);
    EXPECT_TRUE(ovra::kernel::log.IsValid());
    EXPECT_FALSE(ovra::kernel::file_system.IsValid());
    ovra::ShutdownEngine();

    ExpectEveryCellEmpty();
    // Unwinding destroys only the stages that were built. The log holds the kernel's creating and
    // destroying lines, but never says the kernel finished and has no systems or resource lines.
    ExpectInOrder(Positions({"Creating engine kernel...", "Destroying engine kernel...",
                             "All seems ok. Bye."}));
    const auto not_reached = Positions({"Kernel initialized in ", "Destroying engine systems...",
                                        "Destroying resource manager..."});
    for (size_t position : not_reached)
        EXPECT_EQ(position, std::string::npos);
}

// A program that finds its save folder held by another copy declines it: the start ends with
// the OS services and the store, before the log writes anything into the folder.
TEST_F(EngineTest, AProgramThatDeclinesItsSaveFolderEndsTheStartBeforeTheLog)
{
    std::string offered;
    desc._kernel._store._claim_folder = [&offered](const std::string& save_folder) {
        offered = save_folder;
        return false;
    };
    EXPECT_FALSE(ovra::InitEngine(desc));
    // Declining makes InitEngine return false after two kernel steps with no log. The save folder
    // offered, with its trailing slash, exists but stays empty.
    EXPECT_EQ(offered, folder / "engine/");
    EXPECT_EQ(GetEngineStages()._kernel, 2);
    EXPECT_FALSE(ovra::kernel::log.IsValid());
    ovra::ShutdownEngine();
    ExpectEveryCellEmpty();
    EXPECT_TRUE(std::filesystem::is_empty(folder / "engine"));

    desc._kernel._store._claim_folder = [](const std::string&) { return true; };
    EXPECT_TRUE(ovra::InitEngine(desc));
    ovra::ShutdownEngine();
    EXPECT_NE(LogText().find("Kernel initialized in "), std::string::npos);
}

} // namespace
