/*
 * Tests CCommonDialogs, a set of dialogs that moves from scene to scene. The tests cover which
 * dialogs Load builds for each part, the order in which SetScene adds them to a scene, how
 * ShowHint prepares the hint dialog of a kind, and what HideAll and HideAllNow leave showing.
 * Before each test the fixture writes small dialog descriptions under Settings/Scenes/Common. The
 * last test overwrites them with the game's own data files and shows every hint that the game's
 * user events name, checking the page each one opens on.
 */
#include "Scenes/Common/arrow_hint_dialog.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Common/epoch_selector_dialog.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Common/help_dialog.h"
#include "Scenes/Common/more_games_dialog.h"
#include "Scenes/Common/pause_dialog.h"
#include "Scenes/Common/save_notice_dialog.h"
#include "Scenes/Intro/intro_dialog.h"
#include "Scenes/Trophies/trophy_room_dialog.h"

#include "game/offline_media.h"
#include "game/panel_scene_fixture.h"
#include "game/test_particle_effects.h"

#include "gui/controls/check_box.h"
#include "gui/controls/page_control.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each dialog of the set with no more than it requires, and no order, so that a scene keeps
// its children in the order they joined it.
const char* const kCommonDialogs = R"(<Dialogs>
  <GameTopPanel id="GameTopPanel">
    <Control type="IMAGE" id="ID_LIFE_DANGER" sprite="blue" left="0" top="0"/>
    <Control type="EMITTER" id="ID_ADD_LIFE" emitter="dot" left="0" top="0"/>
  </GameTopPanel>
  <PauseDialog id="PauseDialog">
    <Control type="IMAGE" id="ID_BODY" sprite="blue" left="0" top="0"/>
  </PauseDialog>
  <HelpDialog id="HelpDialog"/>
  <EpochSelectorDialog id="EpochSelectorDialog">
    <Control type="IMAGE" id="ID_EPOCH_0_A" sprite="blue" left="0" top="0"/>
    <Control type="IMAGE" id="ID_EPOCH_1_A" sprite="blue" left="20" top="0"/>
    <Control type="IMAGE" id="ID_BACK" sprite="blue" left="0" top="40"/>
    <Control type="IMAGE" id="ID_PLAY" sprite="blue" left="20" top="40"/>
    <Control type="IMAGE" id="ID_MENU" sprite="blue" left="40" top="40"/>
    <Control type="IMAGE" id="ID_CONTINUE" sprite="blue" left="60" top="40"/>
  </EpochSelectorDialog>
  <InfoHintDialog id="InfoHintDialog">
    <Control type="PAGECONTROL" id="ID_HINTS" left="0" top="0"><Page id="a"/><Page id="b"/></Control>
  </InfoHintDialog>
  <CityHintDialog id="CityHintDialog">
    <Control type="PAGECONTROL" id="ID_HINTS" left="0" top="0"><Page id="a"/><Page id="b"/></Control>
  </CityHintDialog>
  <GameModeHintDialog id="GameModeHintDialog">
    <Control type="PAGECONTROL" id="ID_HINTS" left="0" top="0"><Page id="a"/><Page id="b"/></Control>
  </GameModeHintDialog>
  <ArrowHintDialog id="ArrowHintDialog">
    <Control type="IMAGE" id="ID_PANEL" sprite="blue" left="100" top="100" width="200" height="100"/>
    <Control type="IMAGE" id="ID_ANCHOR_BL" sprite="blue" left="100" top="200"/>
    <Control type="IMAGE" id="ID_ANCHOR_BR" sprite="blue" left="280" top="200"/>
    <Control type="IMAGE" id="ID_ANCHOR_TL" sprite="blue" left="100" top="80"/>
    <Control type="IMAGE" id="ID_ANCHOR_TR" sprite="blue" left="280" top="80"/>
    <Control type="PAGECONTROL" id="ID_HINTS" left="0" top="0"><Page id="a"/><Page id="b"/></Control>
    <Control type="CHECKBOX" id="ID_SKIP" left="0" top="0"><Box sprite="blue"/><Check sprite="blue"/></Control>
  </ArrowHintDialog>
  <MoreGamesDialog id="MoreGamesDialog"/>
  <SaveNoticeDialog id="SaveNoticeDialog">
    <Control type="LABEL" id="ID_TEXT" left="0" top="0" width="400" height="100"/>
  </SaveNoticeDialog>
</Dialogs>)";

// The children's ids in the order GetChildren gives them, so that tests can compare the order as
// well as the members.
std::vector<std::string> ChildIds(const ovra::AWidgetContainer& container)
{
    std::vector<std::string> ids;
    for (const auto& child : container.GetChildren())
        ids.push_back(child->GetId());
    return ids;
}

class CommonDialogs : public PanelSceneTest {
protected:
    void SetUp() override
    {
        PanelSceneTest::SetUp();
        // Every image and box in the descriptions uses the 20 x 20 "blue" sprite, so it must exist
        // before any dialog loads.
        AddSolidSprite("blue", 20, 20, 0x0000FFu);
        // The "dot" emitter that ID_ADD_LIFE and STATUS_EMITTER name comes from these test
        // effects.
        LoadEffects(ovra::test::kTestParticleEffects);
        media.emplace();
        MakeUser();
        // The descriptions are written as files, so Load reads them as it would the game's own,
        // with the trophy room and the intro in files of their own.
        std::filesystem::create_directories("Settings/Scenes/Common");
        std::ofstream("Settings/Scenes/Common/common_dialogs.xml") << kCommonDialogs;
        std::ofstream("Settings/Scenes/Common/trophy_room.xml")
            << R"(<Dialogs><TrophyRoomDialog id="TrophyRoomDialog">
                 <Control type="EMITTER" id="STATUS_EMITTER" emitter="dot" left="0" top="0"/>
                 <Control type="PAGECONTROL" id="ID_BUTTONS" left="0" top="0">
                   <Page id="NOT_SEND_TROPHIES"/></Control>
               </TrophyRoomDialog><TrophyHintDialog/></Dialogs>)";
        std::ofstream("Settings/Scenes/Common/intro_dialog.xml")
            << R"(<Dialogs><IntroDialog id="IntroDialog"/></Dialogs>)";
    }
    void TearDown() override
    {
        // media goes before the base fixture tears down, the reverse of the order in SetUp.
        media.reset();
        PanelSceneTest::TearDown();
    }

    // The dialogs of the set that are built, by their ids; the hints through ShowHint.
    static std::vector<std::string> Built(CCommonDialogs& set)
    {
        std::vector<std::string> ids;
        // A getter that has no dialog built gives a null pointer, which the loop skips. ShowHint
        // is tried for kinds 1 to 4, the arrow with a target rect.
        for (const boost::shared_ptr<ovra::AWidget>& dialog :
             {boost::shared_ptr<ovra::AWidget>(set.GetGameTopPanel()), {set.GetPauseDialog()},
              {set.GetHelpDialog()}, {set.GetEpochSelectorDialog()}, {set.GetSaveNoticeDialog()},
              {set.GetTrophyRoomDialog()}, {set.ShowHint(1, 0, {})}, {set.ShowHint(2, 0, {})},
              {set.ShowHint(3, 0, {})}, {set.ShowHint(4, 0, {0, 300, 0, 300})},
              {set.GetIntroDialog()}, {set.GetMoreGamesDialog()}})
            if (dialog)
                ids.push_back(dialog->GetId());
        return ids;
    }

    std::optional<OfflineMedia> media;
};

// Part 1's dialogs, in the order Built lists them.
const std::vector<std::string> kPartOne{"GameTopPanel", "PauseDialog", "HelpDialog",
                                        "EpochSelectorDialog", "SaveNoticeDialog"};
// Part 2's dialogs, the trophy room and the four hints, in Built's order.
const std::vector<std::string> kPartTwo{"TrophyRoomDialog", "InfoHintDialog", "CityHintDialog",
                                        "GameModeHintDialog", "ArrowHintDialog"};

TEST_F(CommonDialogs, LoadBuildsTheDialogsOfItsPart)
{
    std::vector<std::string> both = kPartOne;
    both.insert(both.end(), kPartTwo.begin(), kPartTwo.end());
    const struct Case {
        int part;
        std::vector<std::string> built;
    } cases[] = {{-1, both}, {1, kPartOne}, {3, {}}, {0, {}}};
    for (const Case& c : cases) {
        CCommonDialogs set;
        set.Load(c.part);
        if (c.part == 1) {
            EXPECT_EQ(Built(set), c.built) << c.part; // no hints yet: ShowHint gives nothing
            // Loading part 2 after part 1 adds its dialogs to the ones already built, giving both.
            set.Load(2);
            EXPECT_EQ(Built(set), both) << "then part 2";
        } else {
            EXPECT_EQ(Built(set), c.built) << c.part;
        }
    }
}

TEST_F(CommonDialogs, SetSceneMovesTheSetFromSceneToScene)
{
    CCommonDialogs set;
    set.Load(-1);
    const auto first = boost::make_shared<EmptyScene>();
    const auto second = boost::make_shared<EmptyScene>();
    // The order a scene gets its children in, which is not Built's order: the trophy room comes
    // second, after the top panel.
    const std::vector<std::string> order{
        "GameTopPanel",       "TrophyRoomDialog", "PauseDialog",    "HelpDialog",
        "EpochSelectorDialog", "InfoHintDialog",  "CityHintDialog", "GameModeHintDialog",
        "ArrowHintDialog",     "SaveNoticeDialog"};

    set.SetScene(first.get());
    EXPECT_EQ(ChildIds(*first), order);
    set.SetScene(first.get()); // again: out and back in the same order
    EXPECT_EQ(ChildIds(*first), order);
    set.SetScene(second.get());
    // Moving to the second scene takes every dialog out of the first.
    EXPECT_TRUE(ChildIds(*first).empty());
    EXPECT_EQ(ChildIds(*second), order);

    // The intro stays with the scene it was loaded in; the more-games page follows the set.
    set.LoadIntroDialog();
    set.LoadMoreGamesDialog();
    const auto more_games = set.GetMoreGamesDialog();
    // A second load keeps the dialog already made.
    set.LoadMoreGamesDialog();
    EXPECT_EQ(set.GetMoreGamesDialog(), more_games);
    set.SetScene(first.get());
    std::vector<std::string> with_more_games = order;
    // The more-games dialog joins the scene at index 5, right after EpochSelectorDialog.
    with_more_games.insert(with_more_games.begin() + 5, "MoreGamesDialog");
    EXPECT_EQ(ChildIds(*first), with_more_games);
    EXPECT_EQ(ChildIds(*second), std::vector<std::string>{"IntroDialog"});

    // With no scene, the set's dialogs leave the scene they were in.
    set.SetScene(nullptr);
    EXPECT_TRUE(ChildIds(*first).empty());
    set.DropMoreGamesDialog();
    // A second drop, with nothing left to drop, changes nothing.
    set.DropMoreGamesDialog();
    EXPECT_FALSE(set.GetMoreGamesDialog());
    set.LoadMoreGamesDialog(); // with no scene: attached to nothing
    EXPECT_EQ(set.GetMoreGamesDialog()->GetParent(), nullptr);
    // Dropping the intro also takes it out of the scene it stayed in.
    set.DropIntroDialog();
    EXPECT_TRUE(ChildIds(*second).empty());
    EXPECT_FALSE(set.GetIntroDialog());
}

TEST_F(CommonDialogs, ShowHintPreparesTheDialogOfTheKind)
{
    CCommonDialogs set;
    set.Load(-1);
    // Kinds 0 and 5 are unknown. The log is cleared each time, so that each one writes exactly one
    // line.
    for (const int kind : {0, 5}) {
        log.lines.clear();
        EXPECT_FALSE(set.ShowHint(kind, 1, {})) << kind;
        ASSERT_EQ(log.lines.size(), 1u) << kind;
        EXPECT_EQ(log.lines[0].text, "Unknown hint type encountered.");
    }
    const struct Case {
        int kind;
        const char* id;
    } cases[] = {{1, "InfoHintDialog"}, {2, "CityHintDialog"}, {3, "GameModeHintDialog"},
                 {4, "ArrowHintDialog"}};
    for (const Case& c : cases) {
        // Asked for page 1, each hint dialog opens its page control there and stays hidden.
        const auto hint = set.ShowHint(c.kind, 1, {400, 300, 400, 330});
        ASSERT_TRUE(hint) << c.kind;
        EXPECT_EQ(hint->GetId(), c.id);
        EXPECT_EQ(hint->FindChild<ovra::CGuiPageControl>("ID_HINTS")->GetCurrentIndex(), 1u);
        EXPECT_EQ(hint->GetShowState(), ovra::WIDGET_HIDDEN) << "the caller shows it";
    }
    // The arrow is anchored: its panel moved from (100, 100) above the target.
    const auto arrow = set.ShowHint(4, 0, {400, 300, 400, 330});
    // Before the move, the bottom-left anchor is 100 below the panel's (100, 100). The panel lands
    // at (400, 200), which puts that anchor on the target's top at (400, 300).
    EXPECT_EQ(arrow->FindChild("ID_PANEL")->GetPosition(), (ovra::core::point{400, 200}));
    EXPECT_TRUE(arrow->FindChild("ID_ANCHOR_BL")->IsVisible());

    arrow->FindChild<ovra::CGuiCheckBox>("ID_SKIP")->SetChecked(true);
    // ClearHintSkip unchecks the skip box the user checked.
    set.ClearHintSkip();
    EXPECT_FALSE(arrow->FindChild<ovra::CGuiCheckBox>("ID_SKIP")->IsChecked());
}

TEST_F(CommonDialogs, HidingTheSetLeavesTheIntroAsItWas)
{
    CCommonDialogs set;
    set.Load(-1);
    const auto scene = boost::make_shared<EmptyScene>();
    set.SetScene(scene.get());
    set.LoadIntroDialog();
    set.LoadMoreGamesDialog();
    set.GetIntroDialog()->ShowNow();
    set.GetHelpDialog()->ShowNow();
    set.GetMoreGamesDialog()->Show(); // still fading in
    set.ShowHint(1, 0, {})->ShowNow();

    // HideAll hides the help and the hint. It leaves the more-games dialog, still fading in, in
    // WIDGET_SHOWING, and leaves the intro shown.
    set.HideAll();
    EXPECT_EQ(set.GetHelpDialog()->GetShowState(), ovra::WIDGET_HIDDEN);
    EXPECT_EQ(set.ShowHint(1, 0, {})->GetShowState(), ovra::WIDGET_HIDDEN);
    EXPECT_EQ(set.GetMoreGamesDialog()->GetShowState(), ovra::WIDGET_SHOWING);
    EXPECT_EQ(set.GetIntroDialog()->GetShowState(), ovra::WIDGET_SHOWN);

    // HideAllNow hides the more-games dialog at once, but the intro is still shown.
    set.HideAllNow();
    EXPECT_EQ(set.GetMoreGamesDialog()->GetShowState(), ovra::WIDGET_HIDDEN);
    EXPECT_EQ(set.GetIntroDialog()->GetShowState(), ovra::WIDGET_SHOWN);
}

} // namespace

namespace {

// What a resource script holds inside its root.
std::string ScriptSections(const std::string& script)
{
    // Starts after the first '>' that follows "<ResourceScript" and ends before the last closing
    // tag. For example, "<ResourceScript a='1'><K/></ResourceScript>" gives "<K/>".
    const size_t open = script.find('>', script.find("<ResourceScript")) + 1;
    return script.substr(open, script.rfind("</ResourceScript>") - open);
}

// The hint kinds by the names the user events use.
int HintKind(const std::string& name)
{
    // A name's index is its kind, so "HINT_INFO" is 1, the kind ShowHint uses for InfoHintDialog.
    // Any other name gives -1.
    const char* const names[] = {"HINT_UNKNOWN", "HINT_INFO", "HINT_CITY", "HINT_GAMEMODE",
                                 "HINT_ARROW"};
    for (int kind = 0; kind < 5; ++kind)
        if (name == names[kind])
            return kind;
    return -1;
}

// The game's own descriptions hold every control the dialogs require, of kinds the game's
// kinds script defines, and a page for every hint its user events show.
TEST_F(CommonDialogs, GameDataDescribesTheSet)
{
    // The shipped trophy room takes its buttons from the menu's kinds.
    std::string kinds;
    // The kinds from both scripts are joined and loaded together.
    for (const char* script : {"Settings/controls.xml", "Settings/Scenes/Menu/menu_controls.xml"})
        kinds += ScriptSections(GameDataFile(script));
    LoadKinds(kinds);
    for (const char* file : {"common_dialogs.xml", "trophy_room.xml", "intro_dialog.xml"}) {
        const std::string path = std::string("Settings/Scenes/Common/") + file;
        const std::string text = GameDataFile(path);
        ASSERT_FALSE(text.empty()) << path;
        // The game's own descriptions take the place of the fixture's small ones.
        std::ofstream(path) << text;
    }
    CCommonDialogs set;
    set.Load(-1);
    set.LoadMoreGamesDialog();
    // These calls work through the dialogs' modes, layouts and skip boxes; at the end, no log line
    // may mention a kind.
    for (int mode = 1; mode <= 4; ++mode)
        set.GetPauseDialog()->SetGameMode(mode);
    set.GetHelpDialog()->ShowNow();
    set.GetHelpDialog()->ShowNow();
    set.GetEpochSelectorDialog()->Setup(CEpochSelectorDialog::LAYOUT_NEW_EPOCH);
    set.GetEpochSelectorDialog()->Setup(CEpochSelectorDialog::LAYOUT_MENU);
    set.GetEpochSelectorDialog()->ShowNow();
    set.ClearHintSkip();

    const ovra::CXmlNode events = Element(GameDataFile("Settings/user_events.xml"));
    const ovra::CXmlNodeList actions = events.SelectNodes("UserEvent/Then");
    int hints = 0;
    for (unsigned i = 0; i < actions.GetCount(); ++i) {
        const ovra::CXmlNode action = actions.GetItem(i);
        const std::string type = action.GetString("type");
        // Only actions that show a hint or a tutorial open a hint dialog.
        if (type != "THEN_SHOW_HINT" && type != "THEN_SHOW_TUTORIAL")
            continue;
        ++hints;
        // An action without a page opens page 0.
        const int page = action.GetInt("page", 0);
        const auto hint = set.ShowHint(HintKind(action.GetString("id")), page, {500, 300, 500, 340});
        ASSERT_TRUE(hint) << action.GetString("id");
        EXPECT_EQ(hint->FindChild<ovra::CGuiPageControl>("ID_HINTS")->GetCurrentIndex(),
                  static_cast<uint32_t>(page))
            << action.GetString("id") << " page " << page;
    }
    // The events must show at least one hint, or the loop above checked nothing.
    EXPECT_GT(hints, 0);
    for (const auto& line : log.lines)
        EXPECT_EQ(line.text.find("kind"), std::string::npos) << line.text;
}

} // namespace
