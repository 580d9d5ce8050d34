/*
 * Tests the pause dialog and the help dialog, each built from an inline XML layout on a
 * panel-scene fixture that also owns an offline media device. The fixture adds coloured sprites
 * and control kinds before any dialog is built, then creates the media, whose audio volumes the
 * sliders read and write and whose mixer can be rendered and measured. Each test drives a dialog
 * through clicks, scene input passes or frame-by-frame mouse moves. It then checks the dialog's
 * result, which controls are visible or enabled, the device volumes, what is heard, and the pixels
 * drawn.
 */
#include "Scenes/Common/help_dialog.h"
#include "Scenes/Common/pause_dialog.h"

#include "game/offline_media.h"
#include "game/panel_scene_fixture.h"
#include "test_rgb.h"
#include "test_sounds.h"

#include "core/accessors.h"
#include "engine/media.h"
#include "gui/controls/page_control.h"
#include "gui/controls/track_bar.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The track bar is 220 wide and its thumb 20, which leaves the 200 pixels of thumb travel that map
// volumes 0 to 100 at two pixels per unit.
const char* const kPauseKinds = R"(
  <Glyphs><Glyph kind="button"><Sprite normal="gold"/></Glyph></Glyphs>
  <TrackBars><TrackBar kind="volume" width="220" height="20"><Back sprite="green"/>
    <ThumbGlyph width="20" height="20"><Sprite normal="red"/></ThumbGlyph></TrackBar></TrackBars>)";

// A blue body from (200, 150) to (600, 450); the sliders' thumbs travel from x 260 to 460; the
// buttons 30 apart from x 250 at y 300.
const char* const kPauseDialog = R"(<Dialog id="PauseDialog" order="10" modal="1">
  <Control type="IMAGE" id="ID_BODY" sprite="blue" left="200" top="150" width="400" height="300"/>
  <Control type="TRACKBAR" id="ID_MUSIC" kind="volume" left="250" top="200"><Value min="0" max="100" step="1"/></Control>
  <Control type="TRACKBAR" id="ID_SOUND" kind="volume" left="250" top="240"><Value min="0" max="100" step="1"/></Control>
  <Control type="GLYPH" id="ID_MENU" kind="button" left="250" top="300"/>
  <Control type="GLYPH" id="ID_TOURNEY" kind="button" left="280" top="300"/>
  <Control type="GLYPH" id="ID_BLITZ" kind="button" left="310" top="300"/>
  <Control type="GLYPH" id="ID_HELP" kind="button" left="340" top="300"/>
  <Control type="GLYPH" id="ID_RESTART" kind="button" left="370" top="300"/>
  <Control type="GLYPH" id="ID_BACK" kind="button" left="400" top="300"/>
</Dialog>)";

class PauseDialogs : public PanelSceneTest {
protected:
    // The base fixture must be set up first, and the sprites and kinds must be loaded before any
    // dialog is parsed from XML.
    void SetUp() override
    {
        PanelSceneTest::SetUp();
        AddColourSprites(20);
        LoadKinds(kPauseKinds);
        // The media is created last, after the base fixture exists.
        media.emplace();
    }
    void TearDown() override
    {
        // The media is released before the base fixture tears down, the reverse of SetUp's order.
        media.reset();
        PanelSceneTest::TearDown();
    }

    // Held in an optional so that its lifetime fits exactly inside the base fixture's SetUp and
    // TearDown.
    std::optional<OfflineMedia> media;
};

TEST_F(PauseDialogs, ModeShowsItsWaysOutOfTheLevel)
{
    const auto pause = boost::make_shared<CPauseDialog>(Element(kPauseDialog));
    // Lists the visible buttons, separated by spaces; id + 3 drops the "ID_" prefix, so "ID_MENU"
    // becomes "MENU".
    const auto shown = [&] {
        std::string ids;
        for (const char* id : {"ID_MENU", "ID_TOURNEY", "ID_BLITZ", "ID_HELP", "ID_RESTART"})
            if (pause->FindChild(id)->IsVisible())
                ids += std::string(ids.empty() ? "" : " ") + (id + 3);
        return ids;
    };
    // The order of the cases matters: mode 0 follows mode 4, so "MENU HELP" stays; mode 5 follows
    // mode 3, so "BLITZ RESTART" stays.
    const struct Case {
        int mode;
        const char* shown;
    } cases[] = {
        {1, "MENU HELP"}, {2, "TOURNEY RESTART"}, {3, "BLITZ RESTART"}, {4, "MENU HELP"},
        {0, "MENU HELP"}, // other values change nothing
        {3, "BLITZ RESTART"}, {5, "BLITZ RESTART"},
    };
    for (const Case& c : cases) {
        pause->SetGameMode(c.mode);
        EXPECT_EQ(shown(), c.shown) << "mode " << c.mode;
        // BACK stays visible in every mode.
        EXPECT_TRUE(pause->FindChild("ID_BACK")->IsVisible()) << "mode " << c.mode;
    }
}

TEST_F(PauseDialogs, ButtonsAndEscapeGiveTheirResults)
{
    const auto pause = boost::make_shared<CPauseDialog>(Element(kPauseDialog));
    // Clicking the body image, which is not a button, must leave the result at 0.
    const std::pair<const char*, int> cases[] = {
        {"ID_MENU", 4}, {"ID_TOURNEY", 5}, {"ID_BLITZ", 6}, {"ID_HELP", 7}, {"ID_RESTART", 8},
        {"ID_BACK", 9}, {"ID_BODY", 0},
    };
    for (const auto& [id, result] : cases) {
        // The result is cleared before each click, so a value left from the previous case cannot
        // pass.
        pause->_result = 0;
        Click(*pause, id);
        EXPECT_EQ(pause->_result, result) << id;
    }

    // Escape, through the scene's input while the dialog is open over it.
    const auto scene = boost::make_shared<EmptyScene>();
    scene->ShowNow();
    // The dialog is given the shown scene as its parent and shown at once, so that the scene's
    // input pass reaches it.
    pause->SetParent(scene.get());
    pause->ShowNow();
    pause->_result = 0;
    // Without a key down, an input pass leaves the result untouched.
    scene->ProcessInput(0.01f);
    EXPECT_EQ(pause->_result, 0);
    input->SetKey(1, true);
    scene->ProcessInput(0.01f);
    EXPECT_EQ(pause->_result, CPauseDialog::RESULT_BACK);
}

TEST_F(PauseDialogs, SlidersShowTheDeviceVolumesAndSetThemAtOnce)
{
    // The volumes are set on the device before the dialog is shown; Show copies them into the
    // sliders.
    media->audio.SetMusicVolume(37);
    media->audio.SetSoundVolume(60);
    const auto pause = boost::make_shared<CPauseDialog>(Element(kPauseDialog));
    const auto music = pause->FindChild<ovra::CGuiTrackBar>("ID_MUSIC");
    const auto sound = pause->FindChild<ovra::CGuiTrackBar>("ID_SOUND");
    pause->Show();
    EXPECT_EQ(music->GetValue(), 37);
    EXPECT_EQ(sound->GetValue(), 60);
    // Showing the dialog does not write the sliders back over the device volumes.
    EXPECT_EQ(media->audio.GetMusicVolume(), 37);

    // Each slider writes through to its own volume at once and leaves the other volume as it was.
    music->SetValue(80);
    EXPECT_EQ(media->audio.GetMusicVolume(), 80);
    EXPECT_EQ(media->audio.GetSoundVolume(), 60);
    sound->SetValue(5);
    EXPECT_EQ(media->audio.GetSoundVolume(), 5);
    EXPECT_EQ(media->audio.GetMusicVolume(), 80);
}

// What is heard follows a slider at once: the frames mixed next already play the music and the
// sounds at their new volumes, while they go on playing.
TEST_F(PauseDialogs, SlidersChangeWhatIsHeardAtOnce)
{
    constexpr int rate = OfflineMedia::rate;
    media->LoadSounds({{"tone", 2.0f}});
    test_sounds::WriteFile("theme.wav", test_sounds::SquareWav(2 * rate, rate, 0.5f));
    media->audio.SetMusicVolume(100);
    media->audio.SetSoundVolume(100);
    const auto pause = boost::make_shared<CPauseDialog>(Element(kPauseDialog));
    pause->Show();
    // The loudest frame of the latter half of a tenth of a second, on one side.
    const auto heard = [&] { return test_sounds::Peak(media->Render(rate / 10), 0, rate / 20); };

    const auto music = media->audio.LoadMusic("theme.wav");
    auto playing = music->PlayChannel(100, true, true);
    const float full_music = heard();
    // The music must be audible at full volume; otherwise a silent 0 would meet any ratio below.
    ASSERT_GT(full_music, 0.1f);
    pause->FindChild<ovra::CGuiTrackBar>("ID_MUSIC")->SetValue(40);
    // The volume is linear: 40 on the slider gives 0.4 of the full peak, within 0.02.
    EXPECT_NEAR(heard(), 0.4f * full_music, 0.02f);
    // The music is stopped so that the next measurement hears only the tone.
    playing->Stop();

    playing = ovra::engine::media->PlaySound("tone", 100, true, 0, 1.0f, nullptr, true);
    const float full_sound = heard();
    ASSERT_GT(full_sound, 0.1f);
    pause->FindChild<ovra::CGuiTrackBar>("ID_SOUND")->SetValue(25);
    EXPECT_NEAR(heard(), 0.25f * full_sound, 0.02f);
    playing->Stop();
}

// The game's sliders step by 5. A drag leaves the thumb anywhere between two steps; the volume
// set, and kept in the user's settings, is the nearest step, where the thumb then stands.
TEST_F(PauseDialogs, AVolumeDraggedBetweenStepsIsKeptOnTheNearestStep)
{
    std::string stepped = kPauseDialog;
    // Replaces every `step="1"` with `step="5"`, eight characters each, so both sliders step by 5;
    // the search goes on from the replaced text, which no longer matches.
    for (size_t at = stepped.find("step=\"1\""); at != std::string::npos;
         at = stepped.find("step=\"1\"", at))
        stepped.replace(at, 8, "step=\"5\"");
    // Music at 0 puts the music thumb at x 260, where the first drag starts.
    media->audio.SetMusicVolume(0);
    const auto scene = boost::make_shared<EmptyScene>();
    scene->ShowNow();
    const auto pause = boost::make_shared<CPauseDialog>(Element(stepped));
    pause->SetParent(scene.get());
    pause->ShowNow();
    const auto music = pause->FindChild<ovra::CGuiTrackBar>("ID_MUSIC");
    ASSERT_EQ(music->GetValue(), 0);
    // y 210 lies inside the music bar, which is 20 high from y 200; each call moves the pointer,
    // sets the button, runs one input pass and advances the input frame.
    const auto mouse = [&](int x, bool down) {
        input->MoveTo(x, 210);
        input->SetButton(0, down);
        scene->ProcessInput(0.01f);
        input->NextFrame();
    };
    // The thumb travels 200 pixels from x 260 for the volumes 0 to 100.
    const struct {
        int x;
        int dragged; // what the pointer's place gives
        int kept;
    } cases[] = {{292, 16, 15}, {314, 27, 25}, {316, 28, 30}, {350, 45, 45}, {264, 2, 0},
                 {456, 98, 100}};
    int thumb = 260;
    for (const auto& c : cases) {
        // The press starts on the thumb where it now stands, then the pointer drags to the target
        // and releases there.
        mouse(thumb, false);
        mouse(thumb, true);
        mouse(c.x, true);
        mouse(c.x, false);
        EXPECT_EQ(music->GetValue(), c.kept) << "dragged to " << c.dragged;
        EXPECT_EQ(media->audio.GetMusicVolume(), c.kept) << "dragged to " << c.dragged;
        // The thumb stands on the kept step: 25, for example, puts it at 260 + 50 = 310.
        thumb = 260 + 2 * c.kept;
    }
}

TEST_F(PauseDialogs, PauseDialogIsDrawnOverTheScene)
{
    const auto scene = boost::make_shared<EmptyScene>();
    const auto backdrop = boost::make_shared<ovra::CGuiDialog>(
        Element(R"(<Dialog id="Backdrop"><Control type="IMAGE" id="ID_GREY" sprite="grey"
                     left="0" top="0" width="800" height="600"/></Dialog>)"),
        nullptr, ovra::WIDGET_SHOWN);
    const auto pause = boost::make_shared<CPauseDialog>(Element(kPauseDialog));
    // The backdrop is parented before the pause dialog, so the dialog is drawn over the grey.
    backdrop->SetParent(scene.get());
    pause->SetParent(scene.get());
    scene->ShowNow();
    // Volume 40 puts the music thumb at 260 + 2 × 40 = 340, and volume 100 puts the sound thumb at
    // 460.
    media->audio.SetMusicVolume(40);
    media->audio.SetSoundVolume(100);
    // Mode 2 shows TOURNEY (x 280) and RESTART (x 370) besides BACK (x 400).
    pause->SetGameMode(2);
    pause->Show();

    DrawFrame([&] { scene->IRenderableRender(); });
    EXPECT_EQ(FrameRgb(100, 100), kGrey);  // the scene around the dialog
    EXPECT_EQ(FrameRgb(590, 440), kBlue);  // the dialog's body
    EXPECT_EQ(FrameRgb(340, 210), kRed);   // the music thumb at 40
    EXPECT_EQ(FrameRgb(300, 210), kGreen); // its track
    EXPECT_EQ(FrameRgb(460, 250), kRed);   // the sound thumb at 100
    // Each probe is 10 pixels into a button's slot: gold where the button is shown (290, 380,
    // 410), and the blue body where MENU, BLITZ and HELP are hidden (260, 320, 350).
    for (const auto& [x, rgb] : std::vector<std::pair<int, uint32_t>>{
             {260, kBlue}, {290, kGold}, {320, kBlue}, {350, kBlue}, {380, kGold}, {410, kGold}})
        EXPECT_EQ(FrameRgb(x, 310), rgb) << x;
}

// The help dialog with the given number of pages; 0: no page control.
std::string HelpDialog(int pages)
{
    // The three buttons come first; a page control with pages p0, p1 and so on is added only when
    // pages is above 0.
    std::string text = R"(<Dialog id="HelpDialog">
      <Control type="GLYPH" id="ID_PREV_PAGE" kind="button" left="10" top="10"/>
      <Control type="GLYPH" id="ID_NEXT_PAGE" kind="button" left="40" top="10"/>
      <Control type="GLYPH" id="ID_BACK" kind="button" left="70" top="10"/>)";
    if (pages > 0) {
        text += R"(<Control type="PAGECONTROL" id="ID_PAGES" left="0" top="0">)";
        for (int page = 0; page < pages; ++page)
            text += "<Page id=\"p" + std::to_string(page) + "\"/>";
        text += "</Control>";
    }
    return text + "</Dialog>";
}

TEST_F(PauseDialogs, HelpTurnsPagesWithTheButtonsLiveOnlyWhereThereIsAPage)
{
    // With one page both buttons are disabled; with three, PREV is disabled on the first page and
    // NEXT on the last.
    const struct Case {
        int pages;
        int clicks_next;
        uint32_t page;
        bool prev_enabled, next_enabled;
    } cases[] = {
        {1, 0, 0, false, false},
        {3, 0, 0, false, true},
        {3, 1, 1, true, true},
        {3, 2, 2, true, false},
    };
    for (const Case& c : cases) {
        const auto help = boost::make_shared<CHelpDialog>(Element(HelpDialog(c.pages)));
        help->Show();
        for (int click = 0; click < c.clicks_next; ++click)
            Click(*help, "ID_NEXT_PAGE");
        const auto what = std::to_string(c.pages) + " pages, " + std::to_string(c.clicks_next);
        EXPECT_EQ(help->FindChild<ovra::CGuiPageControl>("ID_PAGES")->GetCurrentIndex(), c.page)
            << what;
        EXPECT_EQ(help->FindChild("ID_PREV_PAGE")->IsEnabled(), c.prev_enabled) << what;
        EXPECT_EQ(help->FindChild("ID_NEXT_PAGE")->IsEnabled(), c.next_enabled) << what;
        // Turning pages never sets a result.
        EXPECT_EQ(help->_result, 0) << what;
    }

    // Back on page 1, and each showing starts at the first page again.
    const auto help = boost::make_shared<CHelpDialog>(Element(HelpDialog(3)));
    help->Show();
    Click(*help, "ID_NEXT_PAGE");
    Click(*help, "ID_NEXT_PAGE");
    Click(*help, "ID_PREV_PAGE");
    const auto pages = help->FindChild<ovra::CGuiPageControl>("ID_PAGES");
    EXPECT_EQ(pages->GetCurrentIndex(), 1u);
    // Hiding the dialog and showing it again returns to page 0 and disables PREV again.
    help->HideNow();
    help->Show();
    EXPECT_EQ(pages->GetCurrentIndex(), 0u);
    EXPECT_FALSE(help->FindChild("ID_PREV_PAGE")->IsEnabled());
    Click(*help, "ID_BACK");
    EXPECT_EQ(help->_result, CHelpDialog::RESULT_BACK);
}

TEST_F(PauseDialogs, HelpWithoutPagesIgnoresThePageButtons)
{
    const auto help = boost::make_shared<CHelpDialog>(Element(HelpDialog(0)));
    help->Show();
    // Even with no page control the dialog shows, and the page buttons leave the result at 0.
    EXPECT_EQ(help->GetShowState(), ovra::WIDGET_SHOWN);
    Click(*help, "ID_NEXT_PAGE");
    Click(*help, "ID_PREV_PAGE");
    EXPECT_EQ(help->_result, 0);
    Click(*help, "ID_BACK");
    EXPECT_EQ(help->_result, CHelpDialog::RESULT_BACK);
}

} // namespace
