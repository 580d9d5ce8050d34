/*
 * Drives a more-games dialog, built from kMoreGames, through the PanelSceneTest fixture. Clicks on
 * its links go to the opener, whose record file shows what was passed on, and updates of 0.1 s run
 * its fade. The first test checks that only the http and https addresses are handed on, each
 * whole, that refusals are logged, and that the dialog stays shown with its result unchanged. The
 * second follows the show state and the colour at the first link through showing, hiding, and a
 * show that interrupts a hide.
 */
#include "Scenes/Common/more_games_dialog.h"

#include "game/panel_scene_fixture.h"
#include "test_rgb.h"
#include "stand_in_opener.h"

#include "core/accessors.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

// The colour expected at the first link while the dialog is fully faded out: at the start of
// showing, and again after a show interrupts hiding.
constexpr uint32_t kFader = 0x010101u;

// Links of every sort; the second "ID_TWIN" replaces the first one's address.
const char* const kMoreGames = R"xml(<Dialog id="MoreGamesDialog">
  <Control type="GLYPH" id="ID_GAME" kind="button" left="100" top="100"
           url="https://example.com/a game?x=1&amp;y=$(id);touch z"/>
  <Control type="GLYPH" id="ID_TWIN" kind="button" left="140" top="100" url="https://first.example"/>
  <Control type="GLYPH" id="ID_TWIN" kind="button" left="180" top="100" url="http://second.example"/>
  <Control type="GLYPH" id="ID_FILE" kind="button" left="220" top="100" url="file:///etc/passwd"/>
  <Control type="GLYPH" id="ID_SCRIPT" kind="button" left="260" top="100" url="javascript:alert(1)"/>
  <Control type="GLYPH" id="ID_PLAIN" kind="button" left="300" top="100"/>
  <Control type="GLYPH" id="ID_BACK" kind="button" left="340" top="100" url="https://back.example"/>
</Dialog>)xml";

class MoreGames : public PanelSceneTest {
protected:
    void SetUp() override
    {
        PanelSceneTest::SetUp();
        // Links are drawn as a 20 by 20 gold sprite, so a link's centre lies 10 pixels in from its
        // left and top, as at 110, 110.
        AddSolidSprite("gold", 20, 20, kGold);
        LoadKinds(R"(<Glyphs><Glyph kind="button"><Sprite normal="gold"/></Glyph></Glyphs>)");
        ASSERT_TRUE(ovra::os::run.IsValid());
    }

    // Frames of a tenth of a second until the dialog leaves the state; -1 after three seconds.
    static int FramesIn(ovra::CGuiDialog& dialog, int state)
    {
        for (int frame = 1; frame <= 30; ++frame) {
            dialog.IUpdatableUpdate(0.1f);
            if (dialog.GetShowState() != state)
                return frame;
        }
        return -1;
    }

    // Each test gets its own opener; record_path names the file written when a link is passed to
    // it, and recorded reads that file back.
    stand_in_opener opener;
};

TEST_F(MoreGames, OnlyWebLinksReachTheBrowserAsOneArgument)
{
    const auto dialog = boost::make_shared<CMoreGamesDialog>(Element(kMoreGames));
    dialog->ShowNow();
    for (const char* id : {"ID_FILE", "ID_SCRIPT", "ID_PLAIN"})
        Click(*dialog, id);
    Click(*dialog, "ID_BACK");
    EXPECT_EQ(dialog->_result, CMoreGamesDialog::RESULT_BACK);
    // Gives any opener started by the clicks above time to write its record before the test checks
    // that there is none.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(opener.record_path()));
    // Only the file and javascript links count as refused; the link without a url logs no refusal.
    int refusals = 0;
    for (const auto& line : log.lines)
        refusals += line.text.find("refused") != std::string::npos;
    EXPECT_EQ(refusals, 2);

    // Cleared so that the check below shows that clicking links leaves the result alone.
    dialog->_result = 0;
    Click(*dialog, "ID_GAME");
    EXPECT_EQ(opener.recorded(), "1\nhttps://example.com/a game?x=1&y=$(id);touch z\n");
    // Removed so that the next read shows only what the twin's click recorded.
    std::filesystem::remove(opener.record_path());
    Click(*dialog, "ID_TWIN");
    EXPECT_EQ(opener.recorded(), "1\nhttp://second.example\n");
    EXPECT_EQ(dialog->_result, 0);
    EXPECT_EQ(dialog->GetShowState(), ovra::WIDGET_SHOWN); // the page stays
}

TEST_F(MoreGames, OpensOutOfBlackAndClosesIntoBlack)
{
    const auto dialog = boost::make_shared<CMoreGamesDialog>(Element(kMoreGames));
    const auto frame = [&] {
        DrawFrame([&] { dialog->IRenderableRender(); });
        return FrameRgb(110, 110); // the first link
    };
    dialog->Show();
    EXPECT_EQ(dialog->GetShowState(), ovra::WIDGET_SHOWING);
    EXPECT_EQ(frame(), kFader);
    dialog->Hide(); // not fully shown: ignored
    EXPECT_EQ(dialog->GetShowState(), ovra::WIDGET_SHOWING);
    // 255 at 250 a second, and a frame to notice.
    EXPECT_EQ(FramesIn(*dialog, ovra::WIDGET_SHOWING), 12);
    EXPECT_EQ(dialog->GetShowState(), ovra::WIDGET_SHOWN);
    EXPECT_EQ(frame(), kGold);

    dialog->Hide();
    EXPECT_EQ(dialog->GetShowState(), ovra::WIDGET_HIDING);
    dialog->IUpdatableUpdate(0.5f);
    const uint32_t half = frame();
    EXPECT_TRUE(half != kGold && half != kFader) << std::hex << half;
    dialog->Show(); // back to black, and in again
    EXPECT_EQ(dialog->GetShowState(), ovra::WIDGET_SHOWING);
    EXPECT_EQ(frame(), kFader);
    EXPECT_EQ(FramesIn(*dialog, ovra::WIDGET_SHOWING), 12);

    dialog->Hide();
    EXPECT_EQ(FramesIn(*dialog, ovra::WIDGET_HIDING), 12);
    EXPECT_EQ(dialog->GetShowState(), ovra::WIDGET_HIDDEN);
}

} // namespace
