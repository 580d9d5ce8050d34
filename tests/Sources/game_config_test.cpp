/*
 * Tests how game settings and user settings are read, applied and saved. GameConfigValues works
 * with the values system alone: ReadGameConfig turns the game's Config element into named values
 * and returns UserSettings defaults, and ReadUserSettings then overrides those defaults from the
 * user's file. GameConfigFiles writes a game_cfg.xml, starts the whole engine, and runs CGame
 * Start and Stop. Its tests check that the saved config.xml matches the audio and pacing state,
 * that a failed write leaves the old file, that a damaged file is set aside for the backup, and
 * that the debug overlay follows its setting or an environment variable.
 */
#include "game.h"
#include "game_config_files.h"
#include "game_engine_desc.h"

#include "game_engine_fixture.h"
#include "scoped_temp_folder.h"
#include "stepped_loop.h"

#include "core/accessors.h"
#include "engine/loop.h"
#include "engine/values.h"
#include "kernel/audio.h"
#include "kernel/graphics.h"
#include "kernel/log.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <csignal>
#include <sys/resource.h>

namespace {

using ovra::core::variant;

// The named values alone, for what "Settings/game_cfg.xml" creates.
class GameConfigValues : public ::testing::Test {
protected:
    // The accessor is filled so that engine::values reaches this values system; TearDown clears it
    // before Destroy, so no lookup can reach a destroyed system.
    void SetUp() override
    {
        _values = ovra::engine_impl::CreateValuesSystem();
        ovra::core::accessor<ovra::IValues>::Fill(_values->GetValues());
    }
    void TearDown() override
    {
        ovra::core::accessor<ovra::IValues>::Clear();
        _values->Destroy();
    }

    // Reads an inline Config element carrying the given attributes, starting from
    // default-constructed UserSettings.
    UserSettings Read(const std::string& attributes)
    {
        const ovra::core::ref_ptr<ovra::CXmlFile> file =
            new ovra::CXmlFile("<Config " + attributes + "/>", true);
        return ReadGameConfig(file->SelectNode("Config"), UserSettings{});
    }
    // Gives nullopt when no value of that name was created, so a test can tell a missing value
    // from a zero or empty one.
    static std::optional<variant> Value(const char* name)
    {
        const ovra::CGameValue* value = ovra::engine::values->FindValue(name);
        return value ? std::optional<variant>(value->_value) : std::nullopt;
    }

    SteppedLoop _loop;
    ovra::core::singleton_ref<ovra::engine_impl::IValuesProvider> _values;
};

TEST_F(GameConfigValues, FlagsAreOneOnlyForNumbersAndTrue)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {{"true", 1}, {"1", 1}, {"TRUE", 1}, {"yes", 0}, {"0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Rebuilding the values system for each case keeps the value read in one case from showing
        // up in the next.
        TearDown();
        SetUp();
        Read(std::string("use_cheats=\"") + c.text + "\"");
        EXPECT_EQ(Value("use_cheats"), variant(c.value));
    }
}

TEST_F(GameConfigValues, AMissingFileStillCreatesEveryValueTheGameReads)
{
    // An empty node reads like a missing file. The four fields are music volume, sound volume,
    // custom cursor and windowed, in the order they are written to config.xml.
    const UserSettings defaults = ReadGameConfig(ovra::CXmlNode(), UserSettings{});
    EXPECT_EQ(defaults, (UserSettings{50, 75, true, false}));
    for (const char* flag : {"use_cheats", "for_quor_site", "send_trophies", "extras",
                             "decrypt_load_data", "encrypt_save_data"})
        EXPECT_EQ(Value(flag), variant(0)) << flag;
    for (const char* text : {"exit_url", "game_id", "game_version"})
        EXPECT_EQ(Value(text), variant("")) << text;
    // Unlike the other text values, default_mouse_pos is not created at all when absent.
    EXPECT_EQ(Value("default_mouse_pos"), std::nullopt);
}

TEST_F(GameConfigValues, UserSettingsDefaultsComeFromTheGameSettings)
{
    // Only the music volume and windowed defaults change here; the sound volume keeps its 75.
    const UserSettings defaults =
        Read("default_music_volume=\"30\" default_windowed=\"1\" default_mouse_pos=\"512 384\" "
             "game_version=\"1.2\"");
    EXPECT_EQ(defaults, (UserSettings{30, 75, true, true}));
    EXPECT_EQ(Value("default_mouse_pos"), variant("512 384"));
    EXPECT_EQ(Value("game_version"), variant("1.2"));

    const ovra::core::ref_ptr<ovra::CXmlFile> config =
        new ovra::CXmlFile("<Config snd_vol=\"10\" custom_cursor=\"0\"/>", true);
    // The user's file overrides sound volume and cursor, while music volume and windowed come from
    // the defaults above: {30, 10, false, true}.
    EXPECT_EQ(ReadUserSettings(config->SelectNode("Config"), defaults),
              (UserSettings{30, 10, false, true}));
}

// Only an explicit 0 turns the cap off; a missing attribute counts as on.
TEST_F(GameConfigValues, TheFrameCapIsOnUnlessTheUserTurnsItOff)
{
    const struct {
        const char* config;
        bool capped;
    } cases[] = {{"<Config/>", true}, {"<Config frame_cap=\"0\"/>", false},
                 {"<Config frame_cap=\"1\"/>", true}};
    for (const auto& c : cases) {
        const ovra::core::ref_ptr<ovra::CXmlFile> config = new ovra::CXmlFile(c.config, true);
        EXPECT_EQ(ReadUserSettings(config->SelectNode("Config"), UserSettings{}).frame_cap,
                  c.capped)
            << c.config;
    }
}

// The application started and stopped in the engine, as the loop does it.
class GameConfigFiles : public GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        // The game settings are written before the engine starts, so the start picks up these
        // defaults.
        WriteData("Settings/game_cfg.xml",
                  "<Config default_music_volume=\"30\" default_windowed=\"1\"/>");
        StartEngine(MakeGameEngineDesc());
    }
};

TEST_F(GameConfigFiles, QuittingWritesTheUserSettingsFromTheGameDefaults)
{
    {
        // Stop writes config.xml, and the scope ends the game before the file is read back.
        CGame game;
        game.Start();
        // No user file exists yet, so the volume is the game default of 30.
        EXPECT_EQ(ovra::kernel::audio->GetMusicVolume(), 30);
        game.Stop();
    }
    const std::optional<std::string> config = Read(SavePath("config.xml"));
    ASSERT_TRUE(config);
    EXPECT_NE(config->find("<Config mus_vol=\"30\" snd_vol=\"75\" custom_cursor=\"1\" "
                           "windowed=\"1\""),
              std::string::npos)
        << *config;
}

// The frames wait for the display: in the swap where it waits, else in the loop.
TEST_F(GameConfigFiles, ByDefaultTheFramesWaitForTheDisplay)
{
    CGame game;
    game.Start();
    ovra::IGraphicsInternal& graphics = *ovra::kernel::graphics_internal.get();
    EXPECT_TRUE(graphics.IsVsyncOn());
    // The same split as CappedLoopRate: the loop's rate is 0 when the swaps wait, otherwise the
    // refresh rate.
    EXPECT_EQ(ovra::engine::loop->GetFps(),
              graphics.IsSwapPaced() ? 0.0f : static_cast<float>(graphics.GetRefreshRate()));
    game.Stop();
    const std::optional<std::string> config = Read(SavePath("config.xml"));
    ASSERT_TRUE(config);
    EXPECT_NE(config->find("frame_cap=\"1\""), std::string::npos) << *config;
}

TEST_F(GameConfigFiles, TheUsersFrameCapOffLetsTheFramesRunAndIsKept)
{
    Write(SavePath("config.xml"), "<?xml version=\"1.0\" ?>\n<Config mus_vol=\"20\" "
                                  "snd_vol=\"20\" custom_cursor=\"1\" windowed=\"1\" "
                                  "frame_cap=\"0\" />\n");
    CGame game;
    game.Start();
    EXPECT_FALSE(ovra::kernel::graphics_internal->IsVsyncOn());
    EXPECT_EQ(ovra::engine::loop->GetFps(), 0.0f);
    game.Stop();
    const std::optional<std::string> config = Read(SavePath("config.xml"));
    ASSERT_TRUE(config);
    EXPECT_NE(config->find("frame_cap=\"0\""), std::string::npos) << *config;
}

// A write that fails part-way (a file size limit stands in for a full disk) is logged and
// leaves the old settings as they were.
TEST_F(GameConfigFiles, AFailedWriteIsLoggedAndKeepsTheOldSettings)
{
    const std::string old_config =
        "<?xml version=\"1.0\" ?>\n<Config mus_vol=\"20\" snd_vol=\"20\" custom_cursor=\"1\" "
        "windowed=\"1\" />\n";
    Write(SavePath("config.xml"), old_config);
    CGame game;
    game.Start();
    EXPECT_EQ(ovra::kernel::audio->GetMusicVolume(), 20);
    // The change gives Stop new settings to write, so an unchanged file shows that the write did
    // not go through.
    ovra::kernel::audio->SetMusicVolume(40);

    const int errors_before = ovra::kernel::log->GetCount(1);
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of ending the
    // process.
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_limit;
    // A limit of 16 bytes is smaller than any settings file, so the write stops part-way.
    small.rlim_cur = 16;
    setrlimit(RLIMIT_FSIZE, &small);
    game.Stop();
    // The limit and handler are restored right after Stop, so the reads and checks below are not
    // cut short.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_GT(ovra::kernel::log->GetCount(1), errors_before);
    EXPECT_EQ(Read(SavePath("config.xml")), old_config);
    size_t files = 0;
    // Counting the folder's entries shows that the failed write left no partial or extra file
    // behind.
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SavePath("config.xml")).parent_path()))
        ++files;
    EXPECT_EQ(files, 2u) << "only config.xml and log.html";
}

// A damaged "config.xml" is kept aside and the settings come from the last good one.
TEST_F(GameConfigFiles, ADamagedConfigIsKeptAsideAndTheBackupLoads)
{
    // After these two runs, the last good settings hold the earlier volume of 20, which is what
    // the check after the damage expects.
    for (int volume : {20, 40}) {
        CGame game;
        game.Start();
        ovra::kernel::audio->SetMusicVolume(volume);
        game.Stop();
    }
    // Unfinished XML makes the next start treat config.xml as damaged.
    Write(SavePath("config.xml"), "<Config mus_vol=\"9");
    CGame game;
    game.Start();
    EXPECT_EQ(ovra::kernel::audio->GetMusicVolume(), 20);
    EXPECT_EQ(Read(SavePath("config.xml.damaged")), "<Config mus_vol=\"9");
    game.Stop();
}

// The shipped settings keep the overlay off; the environment turns it on for a developer.
TEST_F(GameConfigFiles, TheDebugOverlayShowsOnlyWhenAskedFor)
{
    const struct {
        const char* setting;
        const char* environment;
        bool shown;
    } cases[] = {{"0", nullptr, false}, {"1", nullptr, true}, {"0", "1", true},
                 {"0", "0", false},     {"0", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("show_debug_info=") + c.setting + " TESSARON2_DEBUG_INFO=" +
                     (c.environment ? c.environment : "(unset)"));
        // The game settings are rewritten for each case, before that case's game starts.
        WriteData("Settings/game_cfg.xml",
                  std::string("<Config show_debug_info=\"") + c.setting + "\"/>");
        scoped_env request{"TESSARON2_DEBUG_INFO", c.environment};
        CGame game;
        game.Start();
        EXPECT_EQ(ovra::engine::loop->IsDebugInfoShown(), c.shown);
        game.Stop();
    }
}

} // namespace
