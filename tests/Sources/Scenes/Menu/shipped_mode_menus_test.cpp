/*
 * Checks the game's shipped menu data against itself and against the code that reads it. Each file
 * is read from the staged data folder by Shipped, and Values gathers one attribute from every
 * matching element into a set, so every name a menu uses can be looked up among the names the
 * resource files define. Later tests build the real dialogs from the shipped XML through the
 * ModeMenuTest fixture. Each of those tests loads the kinds scripts first, then creates the depots
 * a dialog reads, and only then makes the dialog.
 */
#include "mode_menu_fixture.h"

#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/game_data_tourney.h"
#include "Scenes/Menu/blitz_menu_dialog.h"
#include "Scenes/Menu/blitz_small_dialogs.h"
#include "Scenes/Menu/extras_dialogs.h"
#include "Scenes/Menu/program_folder_path.h"
#include "Scenes/Menu/tourney_menu_dialog.h"
#include "Scenes/Menu/tourney_start_level_dialog.h"
#include "Scenes/Shop/epochs_depot.h"
#include "User/hiscores.h"
#include "User/user.h"
#include "depot_providers.h"

#include "xml_text.h"

#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "os/replacing_file.h"
#include "xml/xml_file.h"
#include "xml/xml_node_list.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Where the build puts the game: the program's folder, and the data staged for its archive.
fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path() / "Sources"; }
// Both paths are taken from the running test binary's own path through /proc/self/exe, so they
// work only where that link exists and do not depend on the working folder.
fs::path Stage() { return fs::read_symlink("/proc/self/exe").parent_path() / "data/stage"; }

// Reads a whole staged file into a string. A missing or empty file counts as a failure that does
// not stop the test, and it returns an empty string, so any sets built from it are empty too.
std::string Shipped(const std::string& name)
{
    std::ifstream file(Stage() / name);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

// Every value of an attribute on the elements of a document.
std::set<std::string> Values(const std::string& text, const std::string& element,
                             const char* attribute)
{
    // The text is parsed in memory, and the reference-counted pointer releases the document when
    // this call returns.
    const ovra::core::ref_ptr<ovra::CXmlFile> document(new ovra::CXmlFile(text, true));
    // The leading "//" selects matching elements at any depth, not only children of the root.
    const ovra::CXmlNodeList nodes = document->SelectNodes("//" + element);
    std::set<std::string> values;
    // Elements without the attribute give an empty string and are skipped. Repeated values
    // collapse into one entry of the set, so the result holds each name once.
    for (unsigned i = 0; i < nodes.GetCount(); ++i)
        if (const std::string value = nodes.GetItem(i).GetString(attribute); !value.empty())
            values.insert(value);
    return values;
}

// The menu controls file defines the main menu's button kinds, and it also serves as a kinds
// script for the dialogs.
const char* const kMenuControls = "Settings/Scenes/Menu/menu_controls.xml";
// Order matters: later tests use index 0 for the tourney menu, 1 for blitz and 2 for extras.
const char* const kMenus[] = {"Settings/Scenes/Menu/menu_tourney_gui.xml",
                              "Settings/Scenes/Menu/menu_blitz_gui.xml",
                              "Settings/Scenes/Menu/menu_extras_gui.xml"};

class ShippedModeMenus : public ModeMenuTest {};

TEST_F(ShippedModeMenus, EveryTextPictureKindAndEffectTheMenusNameIsShipped)
{
    const std::string resources = Shipped("Settings/Scenes/Menu/mode_menus_resources.xml");
    const std::set<std::string> strings = Values(resources, "String", "alias");
    // The menus' own pictures and the game's backgrounds that stand behind them.
    const std::set<std::string> sprites = [&] {
        // Sprites come from two files, and merge moves into own every name it does not already
        // hold.
        std::set<std::string> own = Values(resources, "Sprite", "alias");
        own.merge(Values(Shipped("Settings/graphics.xml"), "Sprite", "alias"));
        return own;
    }();
    // The menus' own kinds, the main menu's buttons and the game's plates they share.
    const std::set<std::string> kinds = [&] {
        std::set<std::string> own = Values(resources, "Glyph", "kind");
        own.merge(Values(Shipped(kMenuControls), "Button", "kind"));
        own.merge(Values(Shipped("Settings/controls.xml"), "Panel", "kind"));
        return own;
    }();
    const std::set<std::string> effects = Values(Shipped("Particles/mode_menus.xml"), "Emitter", "name");
    // One hard stop if any source of names came back empty. Otherwise a misplaced file would show
    // up as one failure per name used.
    ASSERT_FALSE(strings.empty() || sprites.empty() || kinds.empty() || effects.empty());
    for (const char* menu : kMenus) {
        const std::string text = Shipped(menu);
        // Each pair joins the names that one attribute uses across the menu to the set that must
        // define them. Captions are checked against the same strings as controls.
        for (const auto& [used, shipped] :
             {std::pair{Values(text, "Control", "string"), &strings},
              std::pair{Values(text, "Caption", "string"), &strings},
              std::pair{Values(text, "Control", "sprite"), &sprites},
              std::pair{Values(text, "Control", "kind"), &kinds},
              std::pair{Values(text, "Control", "emitter"), &effects}})
            for (const std::string& name : used)
                EXPECT_TRUE(shipped->count(name)) << menu << ": " << name;
    }
    // These aliases appear in no menu attribute checked above, yet they must still ship. The
    // gm_trn_time_* pair holds the formats TourneyTimeText reads, as the tourney dialog tests
    // show.
    for (const char* alias : {"gm_trn_time_value", "gm_trn_time_empty", "blz_kilo", "blz_mega",
                              "blz_giga", "blz_decimal_point"})
        EXPECT_TRUE(strings.count(alias)) << alias;
    std::set<std::string> samples = Values(resources, "Sample", "alias");
    samples.merge(Values(Shipped("Settings/samples.xml"), "Sample", "alias"));
    std::set<std::string> sounds;
    for (const char* menu : kMenus)
        for (const char* element : {"MedalAppear", "CupAppear"})
            sounds.merge(Values(Shipped(menu), element, "sound"));
    // Exact equality, so a sound added to or renamed in any menu fails here before it is even
    // checked against the samples.
    EXPECT_EQ(sounds, (std::set<std::string>{"cup_upgrade", "medal_upgrade"}));
    for (const std::string& sound : sounds)
        EXPECT_TRUE(samples.count(sound)) << sound;
}

TEST_F(ShippedModeMenus, TheDialogsBuildAndMeetTheGameSettings)
{
    // Kinds are loaded before any dialog is made, since the menus' controls name these kinds.
    LoadKindsScript(Shipped("Settings/Scenes/Menu/mode_menus_resources.xml"));
    LoadKindsScript(Shipped(kMenuControls));
    const std::string settings = Shipped("Settings/Scenes/Game/game_settings.xml");
    // The tourney depot is kept so that its level table can be walked below. Both depots come from
    // the same shipped settings the game reads.
    const CGameTourneyDepot* tourney = CreateTourneyDepot(XmlElement(settings, "GameSettings/Tourney"));
    CreateBlitzDepot(XmlElement(settings, "GameSettings/Blitz"));
    // A maximum level of 1000 opens every level, so every button on the shown page is expected to
    // be enabled.
    user->_trn_max_avail_level = 1000;

    const std::string tourney_text = Shipped(kMenus[0]);
    const auto menu = Make<CTourneyDialog>(XmlElement(tourney_text, "TourneyDialogs/TourneyDialog"));
    menu->ShowNow();
    // Every level's button lies on a page of the levels, and those of the page shown are open.
    const auto levels = menu->GetChild<ovra::CGuiPageControl>("ID_LEVELS");
    for (const auto& [button, level] : tourney->GetLevels()) {
        bool found = false;
        // The search is short-circuited once the button is found on some page. A button on no page
        // fails by its id.
        for (uint32_t i = 0; i < levels->GetPageCount(); ++i)
            found = found || levels->GetPage(i)->FindChild(button);
        EXPECT_TRUE(found) << button;
        // Only the buttons on the page now shown are checked for being enabled. FindChild on that
        // page returns nothing for buttons on other pages.
        if (const auto shown = levels->GetCurrentPage()->FindChild(button)) {
            EXPECT_TRUE(shown->IsEnabled()) << button;
        }
    }
    Make<CTourneyStartLevelDialog>(XmlElement(tourney_text, "TourneyDialogs/TourneyStartLevelDialog"));

    const std::string blitz_text = Shipped(kMenus[1]);
    const auto blitz = Make<CBlitzDialog>(XmlElement(blitz_text, "BlitzDialogs/BlitzDialog"));
    blitz->ShowNow();
    // Every cup id in the game settings must have a page in each difficulty's cup page control.
    // kNoPage is what GetPageIndex gives for an id it lacks.
    for (const char* difficulty : {"EASY", "NORMAL", "HARD"})
        for (const std::string& cup : Values(settings, "Cup", "id"))
            EXPECT_NE(blitz->GetChild<ovra::CGuiPageControl>(std::string("ID_CUPS_") + difficulty)
                          ->GetPageIndex(cup),
                      ovra::CGuiPageControl::kNoPage)
                << difficulty << " " << cup;
    Make<CBlitzHelpDialog>(XmlElement(blitz_text, "BlitzDialogs/BlitzHelpDialog"));
    Make<CBlitzContinueDialog>(XmlElement(blitz_text, "BlitzDialogs/BlitzContinueDialog"));
    Make<CBlitzStartDialog>(XmlElement(blitz_text, "BlitzDialogs/BlitzStartDialog"));

    const std::string extras_text = Shipped(kMenus[2]);
    Make<CExtrasDialog>(XmlElement(extras_text, "ExtrasDialogs/ExtrasDialog"));
    Make<CExtrasPlayDeniedDialog>(XmlElement(extras_text, "ExtrasDialogs/ExtrasPlayDeniedDialog"));
    // Both page dialogs share one class, and they are shown as well as built so that their show
    // path runs against the shipped layout.
    for (const char* pages : {"ExtrasTipsTricksDialog", "ExtrasDevDiaryDialog"})
        Make<CExtrasPagesDialog>(XmlElement(extras_text, std::string("ExtrasDialogs/") + pages))->ShowNow();

    // The folders the extras open ship beside the program, with something in them.
    const ovra::CXmlNode folders = XmlElement(extras_text, "ExtrasDialogs/ExtrasDialog/Settings/Folders");
    for (const char* folder : {"wallpapers", "soundtracks"}) {
        // The folder names come from the extras dialog's settings. The assert stops the loop
        // before a result that was not found is dereferenced.
        const auto found = ProgramSubfolder(ProgramFolder(), folders.GetString(folder));
        ASSERT_TRUE(found) << folder;
        EXPECT_FALSE(fs::is_empty(*found)) << *found;
    }
}

// A bonus the player has not had names, on its note, the town's building whose ball brings it.
TEST_F(ShippedModeMenus, AClosedBonusNamesTheBuildingThatBringsIt)
{
    LoadKindsScript(Shipped("Settings/Scenes/Menu/mode_menus_resources.xml"));
    LoadKindsScript(Shipped(kMenuControls));
    // The depots are built from the shipped epochs and balls and destroyed at the end of the test,
    // so that no later test sees them.
    const CEpochsDepot& epochs = *epochs_depot_holder.Create(
        XmlElement(Shipped("Settings/Scenes/Shop/epochs.xml"), "Epochs"));
    const CChipsDepot& chips = *chips_depot_holder.Create(
        XmlElement(Shipped("Settings/Scenes/Game/game_balls.xml"), "Balls"));
    const auto dialog = Make<CTourneyStartLevelDialog>(
        XmlElement(Shipped(kMenus[0]), "TourneyDialogs/TourneyStartLevelDialog"));
    // The buttons are prepared before any hint is asked for.
    dialog->PrepareButtons();
    const ovra::STextStyle style = ovra::test::TestFontLocale::FontStyle();
    // The test supplies the note's own strings, so the expected text does not depend on the
    // shipped wording.
    font_locale->locale().AddString({"trn_bonus_hammer", "Hammer", style});
    font_locale->locale().AddString({"trn_bonus_opened_by", "%s by %s", style});
    int named = 0;
    for (unsigned epoch = 0; epoch < epochs.GetEpochCount(); ++epoch)
        for (const ConstructionData& building : epochs.GetEpoch(epoch).constructions) {
            const ChipDescEx* ball = chips.GetChip(building.ball_type);
            if (!ball || ball->credit_type != 10) // the hammer's
                continue;
            // The building's name string is set just before the hint is shown, so the note built
            // from it must read "Hammer by the shed".
            font_locale->locale().AddString({"CITY_" + building.id, "the shed", style});
            dialog->GetHinter().ShowHint("ID_HAMMER");
            ASSERT_TRUE(dialog->GetHinter().GetHint());
            // The hint is a dialog of its own; its ID_NAME label carries the note.
            ovra::CLabel& note =
                dialog->GetHinter().GetHint()->GetChild<ovra::CGuiLabel>("ID_NAME")->GetLabel();
            // UpdateBounds is called before the formatted text is read, as every label read in
            // these tests does.
            note.UpdateBounds();
            EXPECT_EQ(note.GetFormattedText(), "Hammer by the shed");
            ++named;
        }
    // Exactly one building across all epochs may have a ball of that credit type. Zero or two both
    // fail.
    EXPECT_EQ(named, 1) << "one building brings the hammer";
    chips_depot_holder.Destroy();
    epochs_depot_holder.Destroy();
}

// A first start's blitz menu shows records at every difficulty: those of the shipped hiscores,
// held by players the game's texts name, none of them the new player's and none with a cup.
TEST_F(ShippedModeMenus, AFirstStartsBlitzMenuShowsTheFirstRecords)
{
    LoadKindsScript(Shipped("Settings/Scenes/Menu/mode_menus_resources.xml"));
    LoadKindsScript(Shipped(kMenuControls));
    const CGameBlitzDepot* depot = CreateBlitzDepot(
        XmlElement(Shipped("Settings/Scenes/Game/game_settings.xml"), "GameSettings/Blitz"));
    // The hiscores read afresh from the shipped default, with nothing saved yet.
    DestroyHiscores();
    for (const std::string& saved :
         {std::string("hiscores.xml"), ovra::os::CReplacingFile::BackupName("hiscores.xml")})
        fs::remove(saved);
    fs::create_directories("Settings");
    // The shipped default is copied under Settings in the working folder before the hiscores are
    // created, so that creation finds it there.
    std::ofstream("Settings/hiscores.xml") << Shipped("Settings/hiscores.xml");
    hiscores_holder.Create("hiscores.xml", nullptr, nullptr);

    // Record holders' names must be text aliases of the shipped locales.
    const std::set<std::string> texts = Values(Shipped("Settings/locales.xml"), "String", "alias");
    const auto blitz =
        Make<CBlitzDialog>(XmlElement(Shipped(kMenus[1]), "BlitzDialogs/BlitzDialog"));
    blitz->ShowNow();
    for (const auto& [difficulty, page] :
         std::vector<std::pair<int, const char*>>{{1, "EASY"}, {2, "NORMAL"}, {3, "HARD"}}) {
        SCOPED_TRACE(page);
        const CHiscores::BlitzTable& table = hiscores_holder.Get()->GetBlitzTable(difficulty);
        ASSERT_FALSE(table.empty());
        // -1 from FindCurUserBlitz means the current player holds no row of the table.
        EXPECT_EQ(hiscores_holder.Get()->FindCurUserBlitz(table), -1);
        for (const CHiscores::BlitzEntry& entry : table) {
            EXPECT_TRUE(texts.count(entry.name)) << entry.name;
            // A count of wins that earns no cup gives a cup whose id is empty.
            EXPECT_EQ(depot->GetCup(static_cast<int>(entry.n_wins)).id, "") << entry.name;
        }
        const auto records =
            blitz->GetChild<ovra::CGuiPageControl>(std::string("ID_RECORDS_") + page)
                ->GetCurrentPage();
        // The first row's name shows, but the current player's marker on that row does not.
        EXPECT_TRUE(records->GetChild<ovra::AWidget>("ID_NAME_00")->IsVisible());
        EXPECT_FALSE(records->GetChild<ovra::AWidget>("ID_CUR_USER_IMAGE_00")->IsVisible());
        // A score's "K" or "M" is written onto its digits (see the blitz dialog's own tests):
        // the labels of their own that once stood apart from the digits stay hidden.
        for (size_t row = 0; row < table.size(); ++row) {
            // Row ids are two digits: row 3 becomes "03" and row 12 stays "12".
            const std::string n = (row < 10 ? "0" : "") + std::to_string(row);
            EXPECT_TRUE(records->GetChild<ovra::AWidget>("ID_SCORE_" + n)->IsVisible()) << row;
            EXPECT_FALSE(records->GetChild<ovra::AWidget>("ID_SCORE_ABBR_" + n)->IsVisible())
                << row;
        }
    }
}

} // namespace
