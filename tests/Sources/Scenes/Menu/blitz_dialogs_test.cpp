/*
 * Tests the blitz menu screens against small dialog descriptions built here. It covers the score
 * text that shortens large numbers, and the blitz dialog's play and continue labels, highlight,
 * hiscore rows, crossfading win counts and scores, and cup pages. It also checks the result each
 * blitz dialog button answers. The fixture writes stored results into the hiscores file, recreates
 * the hiscores, sets a run in play on the user, then opens the dialog and advances its clock.
 * Checks read the drawn frame, the labels' text and alpha, and the current pages.
 */
#include "mode_menu_fixture.h"

#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Menu/blitz_menu_dialog.h"
#include "Scenes/Menu/blitz_score_text.h"
#include "Scenes/Menu/blitz_small_dialogs.h"
#include "User/hiscores.h"
#include "User/user.h"
#include "depot_providers.h"

#include "gui/controls/emitter_control.h"
#include "os/replacing_file.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "xml_text.h"

#include <gtest/gtest.h>

#include <boost/uuid/uuid_io.hpp>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

TEST(BlitzScoreText, KeepsItsDigitsAndNamesTheThousands)
{
    struct Case {
        int n_digits;
        int score;
        const char* text;
        const char* abbreviation;
    };
    // Format keeps n_digits significant digits and Abbreviation names the power of a thousand.
    // With 3 digits, 12345 is 12.3 k; with 4 digits it is 12.34 k. 1050 keeps its trailing zero as
    // 1.05, and 20 digits leave INT_MAX whole with no abbreviation.
    const Case cases[] = {
        {3, 0, "0", ""},        {3, 999, "999", ""},        {3, 1000, "1", "k"},
        {3, 1050, "1.05", "k"}, {3, 1500, "1.50", "k"},     {3, 12345, "12.3", "k"},
        {3, 123456, "123", "k"}, {3, 1000000, "1", "M"},    {3, 1234567, "1.23", "M"},
        {3, INT_MAX, "2.14", "G"}, {4, 12345, "12.34", "k"}, {20, INT_MAX, "2147483647", ""},
        // Digits from data below 1 count as 1: nothing divides by zero or runs past "G".
        {1, 7, "7", ""},        {0, 7, "7", ""},            {-1, 7, "7", ""},
        {1, 12345, "0", "M"},   {0, 12345, "0", "M"},       {-1, 12345, "0", "M"},
        {0, INT_MAX, "2", "G"}, {-1, INT_MAX, "2", "G"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.n_digits) + " digits, " + std::to_string(c.score));
        BlitzScoreText text;
        text.n_digits = c.n_digits;
        text.decimal_point = ".";
        text.abbreviations = {"k", "M", "G"};
        EXPECT_EQ(text.Format(c.score), c.text);
        EXPECT_EQ(text.Abbreviation(c.score), c.abbreviation);
    }
}

// Per difficulty (x 100, 300, 500): its play button, play label (green), continue label
// (blue) and highlight (gold); its hiscore page with two rows and the current-player marker
// (red), and its cups.
std::string Difficulty(const char* button, const char* page, int left)
{
    // Each difficulty's controls share one left edge, so a pixel at left + 8 and the control's top
    // + 8 lands inside that control. The checks sample the play label at 148, the highlight at 68,
    // the cups at 348 and the records at 208.
    const std::string b = button, p = page, x = std::to_string(left);
    std::string text =
        "<Control type=\"GLYPH\" id=\"ID_PLAY_" + b + "\" kind=\"plain\" left=\"" + x + "\" top=\"100\"/>"
        "<Control type=\"IMAGE\" id=\"ID_PLAY_" + b + "_LBL\" sprite=\"green\" left=\"" + x + "\" top=\"140\"/>"
        "<Control type=\"IMAGE\" id=\"ID_CONTINUE_" + b + "_LBL\" sprite=\"blue\" left=\"" + x + "\" top=\"140\"/>"
        "<Control type=\"IMAGE\" id=\"ID_HIGHLIGHT_" + b + "\" sprite=\"gold\" left=\"" + x + "\" top=\"60\"/>"
        "<Control type=\"EMITTER\" id=\"ID_CUP_UPGRADING_" + p + "\" emitter=\"dot\" left=\"" + x + "\" top=\"400\"/>"
        "<Control type=\"PAGECONTROL\" id=\"ID_CUPS_" + p + "\" left=\"" + x + "\" top=\"340\">"
        "<Page id=\"NONE\"><Control type=\"IMAGE\" id=\"C\" sprite=\"grey\"/></Page>"
        "<Page id=\"bronze\"><Control type=\"IMAGE\" id=\"C\" sprite=\"red\"/></Page>"
        "<Page id=\"silver\"><Control type=\"IMAGE\" id=\"C\" sprite=\"white\"/></Page></Control>"
        "<Control type=\"PAGECONTROL\" id=\"ID_RECORDS_" + p + "\" left=\"" + x + "\" top=\"200\"><Page id=\"P\">"
        "<Control type=\"LABEL\" id=\"ID_SCORE\" string=\"txt\" left=\"0\" top=\"0\"/>"
        "<Control type=\"LABEL\" id=\"ID_LEVEL\" string=\"txt\" left=\"0\" top=\"0\"/>";
    // There are two hiscore rows, with ids ending 00 and 01, at tops 30 and 70 inside the records
    // page, which itself sits at top 200.
    for (int row = 0; row < 2; ++row) {
        const std::string n = "0" + std::to_string(row), y = std::to_string(30 + 40 * row);
        text += "<Control type=\"LABEL\" id=\"ID_NAME_" + n + "\" string=\"txt\" left=\"40\" top=\"" + y + "\"/>"
                "<Control type=\"LABEL\" id=\"ID_LEVELS_" + n + "\" string=\"num\" left=\"90\" top=\"" + y + "\"/>"
                "<Control type=\"LABEL\" id=\"ID_SCORE_" + n + "\" string=\"txt\" left=\"90\" top=\"" + y + "\"/>"
                "<Control type=\"LABEL\" id=\"ID_SCORE_ABBR_" + n + "\" string=\"txt\" left=\"130\" top=\"" + y + "\"/>"
                "<Control type=\"IMAGE\" id=\"ID_CUR_USER_IMAGE_" + n + "\" sprite=\"red\" left=\"0\" top=\"" + y + "\"/>";
    }
    return text + "</Page></Control>";
}

std::string BlitzDialogXml(const std::string& settings)
{
    return "<BlitzDialog id=\"BlitzDialog\"><Settings>" + settings + "</Settings>" +
           Difficulty("LOW", "EASY", 100) + Difficulty("MEDIUM", "NORMAL", 300) +
           Difficulty("HIGH", "HARD", 500) +
           "<Control type=\"GLYPH\" id=\"ID_BACK\" kind=\"plain\" left=\"20\" top=\"20\"/></BlitzDialog>";
}

// The cup appears 0.5 s after its effect starts. Scores keep 3 digits with the locale's kilo,
// mega, giga and point strings. Win counts and scores take turns every 2 s with a 1 s crossfade.
const char* const kSettings = R"(<CupAppear delay="0.5" sound="click"/>
  <ScoreAbbr kilo="kilo" mega="mega" giga="giga" n_digits="3" decimal_point="point"/>
  <ScoreAppear period="2" appear_time="1"/>)";

class BlitzDialogs : public ModeMenuTest {
protected:
    void SetUp() override
    {
        ModeMenuTest::SetUp();
        const ovra::STextStyle style = ovra::test::TestFontLocale::FontStyle();
        // These are the labels' string aliases. txt and num pass their value through; the
        // abbreviation and decimal point aliases give K, M, G and a comma, which is why 1500 reads
        // 1,50K.
        for (const auto& [alias, text] : std::vector<std::pair<const char*, const char*>>{
                 {"txt", "%s"}, {"num", "%d"}, {"kilo", "K"}, {"mega", "M"}, {"giga", "G"},
                 {"point", ","}})
            font_locale->locale().AddString({alias, text, style});
        CreateBlitzDepot(XmlElement(R"(<Blitz><Cups>
            <Cup id="bronze" n_wins="5" start_level="6"/><Cup id="silver" n_wins="10" start_level="11"/>
          </Cups></Blitz>)", "Blitz"));
    }

    // A run of the difficulty with a level in play: level, score.
    void Playing(int difficulty, unsigned level, int score)
    {
        // With start level 1, the tests read level 7 as 6 wins and level 4 as 3.
        CUser::BlitzData& blitz = user->_blitz[static_cast<size_t>(difficulty)];
        blitz.playing_level_state = LEVEL_PLAYING;
        blitz.start_level = 1;
        blitz.level = level;
        blitz.resources[COUNTER_SCORE] = score;
    }
    // A stored result of the difficulty, the player's own when mine is set; kept in the
    // hiscores' default file, which a fresh start of the hiscores reads.
    void Store(int difficulty, const char* name, unsigned wins, int score, bool mine = false)
    {
        // Only results stored with mine set carry the user's uuid.
        const std::string uuid = boost::uuids::to_string(mine ? user->_uuid : boost::uuids::uuid{});
        _stored[difficulty] += "<User uuid='" + uuid + "' name='" + name + "' n_wins='" +
                               std::to_string(wins) + "' score='" + std::to_string(score) + "'/>";
        std::string blitz;
        // The whole file is rewritten from every result stored so far, with one Difficulty element
        // per difficulty in ascending order, so successive calls accumulate.
        for (const auto& [d, users] : _stored)
            blitz += "<Difficulty id='" + std::to_string(d) + "'>" + users + "</Difficulty>";
        std::filesystem::create_directories("Settings");
        std::ofstream("Settings/hiscores.xml") << "<Hiscores><Adventure/><Blitz>" << blitz
                                                 << "</Blitz></Hiscores>";
        // The old hiscores go before Create. Removing the saved file and its backup leaves only
        // the default file written above for the new holder to start from.
        DestroyHiscores();
        for (const std::string& saved :
             {std::string("hiscores.xml"), ovra::os::CReplacingFile::BackupName("hiscores.xml")})
            std::filesystem::remove(saved);
        hiscores_holder.Create("hiscores.xml", nullptr, nullptr);
    }

    boost::shared_ptr<CBlitzDialog> Open(const std::string& settings = kSettings)
    {
        // Advancing by zero after ShowNow runs the first fully shown frame; the cup test shows
        // that the cup effect does not start on ShowNow alone.
        auto dialog = Make<CBlitzDialog>(BlitzDialogXml(settings));
        dialog->ShowNow();
        Advance(*dialog, 0);
        return dialog;
    }
    std::map<int, std::string> _stored;

    static const ovra::CGuiDialog& Records(const CBlitzDialog& dialog, const char* page)
    {
        return *dialog.GetChild<ovra::CGuiPageControl>(std::string("ID_RECORDS_") + page)->GetCurrentPage();
    }
    static std::string Text(const ovra::AWidgetContainer& page, const std::string& id)
    {
        const auto label = page.GetChild<ovra::CGuiLabel>(id);
        // A hidden label reads as the marker (hidden), so a check can tell a hidden row from a
        // blank text.
        if (!label->IsVisible())
            return "(hidden)";
        label->GetLabel().UpdateBounds();
        return label->GetLabel().GetFormattedText();
    }
    static int Alpha(const ovra::AWidgetContainer& page, const std::string& id)
    {
        // The top byte of the style's color is its alpha, from 0 to 255.
        return static_cast<int>(
            page.GetChild<ovra::CGuiLabel>(id)->GetLabel().GetLabelText()._style._color >> 24);
    }
    static std::string Cup(const CBlitzDialog& dialog, const char* page)
    {
        const auto cups = dialog.GetChild<ovra::CGuiPageControl>(std::string("ID_CUPS_") + page);
        return cups->GetCurrentPage()->GetId();
    }
};

// The three difficulties on the screen: a new run shows the play label, a level in play the
// continue label; the current difficulty blinks its highlight while it has a level in play;
// the running result is marked in its hiscore table.
TEST_F(BlitzDialogs, TheThreeDifficultiesShowTheirRunsOnTheScreen)
{
    // Normal has a level in play and is the current mode, so only it shows the continue label and
    // highlight and has its running result in the table.
    Playing(BLITZ_DIFFICULTY_NORMAL, 4, 500);
    user->SetMode(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_NORMAL);
    Store(BLITZ_DIFFICULTY_NORMAL, "Bob", 5, 100);
    const auto dialog = Open();
    Advance(*dialog, 3000); // the highlight's blink at its brightest

    // The play and continue labels overlap at top 140, so only the drawn frame tells which one
    // shows.
    DrawFrame([&] { dialog->IRenderableRender(); });
    for (const auto& [x, playing] : std::vector<std::pair<int, bool>>{{100, false}, {300, true}, {500, false}}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(FrameRgb(x + 8, 148), playing ? kBlue : kGreen);
        EXPECT_EQ(FrameRgb(x + 8, 68), playing ? kGold : 0u);
        // The normal run (3 wins) stands behind Bob's 5: its marker in the second row.
        EXPECT_EQ(FrameRgb(x + 8, 208 + 30), 0u);
        // Row tops 30 and 70, plus the records' 200 and an 8-pixel inset, give 238 and 278.
        EXPECT_EQ(FrameRgb(x + 8, 208 + 70), playing ? kRed : 0u);
        EXPECT_EQ(FrameRgb(x + 8, 348), kGrey); // no cup
    }

    // The run ended: the play label again and no highlight.
    user->_blitz[BLITZ_DIFFICULTY_NORMAL].playing_level_state = LEVEL_NOT_PLAYING;
    dialog->UpdateDifficultyButtons();
    DrawFrame([&] { dialog->IRenderableRender(); });
    EXPECT_EQ(FrameRgb(308, 148), kGreen);
    EXPECT_EQ(FrameRgb(308, 68), 0u);
}

TEST_F(BlitzDialogs, TheRunningResultTakesItsPlaceAmongTheStoredOnes)
{
    Store(BLITZ_DIFFICULTY_EASY, "Bob", 6, 900);
    Store(BLITZ_DIFFICULTY_EASY, "Cid", 3, 12345);
    // Ties on wins go to the higher score: 1500 beats Bob's 900 for the first row, and Cid with 3
    // wins drops to third, past the two rows.
    Playing(BLITZ_DIFFICULTY_EASY, 7, 1500); // 6 wins, as many as Bob's, more score
    Store(BLITZ_DIFFICULTY_HARD, "Dan", 2, 10);
    const auto dialog = Open();

    const ovra::CGuiDialog& easy = Records(*dialog, "EASY");
    EXPECT_EQ(Text(easy, "ID_NAME_00"), "Ann");
    EXPECT_EQ(Text(easy, "ID_LEVELS_00"), "6");
    // The abbreviation stands on the number, with no gap between.
    EXPECT_EQ(Text(easy, "ID_SCORE_00"), "1,50K");
    // With the abbreviation joined to the number, its own label is hidden; the row is the
    // player's, so the marker shows.
    EXPECT_FALSE(easy.GetChild("ID_SCORE_ABBR_00")->IsVisible());
    EXPECT_TRUE(easy.GetChild("ID_CUR_USER_IMAGE_00")->IsVisible());
    EXPECT_EQ(Text(easy, "ID_NAME_01"), "Bob"); // Cid falls off the two rows
    // 900 needs no abbreviation, so its label is hidden rather than left empty.
    EXPECT_EQ(Text(easy, "ID_SCORE_01"), "900");
    EXPECT_EQ(Text(easy, "ID_SCORE_ABBR_01"), "(hidden)");
    EXPECT_FALSE(easy.GetChild("ID_CUR_USER_IMAGE_01")->IsVisible());

    const ovra::CGuiDialog& hard = Records(*dialog, "HARD");
    EXPECT_EQ(Text(hard, "ID_NAME_00"), "Dan");
    EXPECT_FALSE(hard.GetChild("ID_CUR_USER_IMAGE_00")->IsVisible());
    for (const char* id : {"ID_NAME_01", "ID_LEVELS_01", "ID_SCORE_01", "ID_SCORE_ABBR_01"})
        EXPECT_EQ(Text(hard, id), "(hidden)") << id;
    // Normal has no stored result and no run in play, so even its first row is hidden.
    EXPECT_EQ(Text(Records(*dialog, "NORMAL"), "ID_NAME_00"), "(hidden)");
}

TEST_F(BlitzDialogs, WinCountsAndScoresTakeTurnsWithACrossfade)
{
    Store(BLITZ_DIFFICULTY_EASY, "Bob", 6, 900);
    const auto dialog = Open(); // a period of 2 s, a crossfade of 1 s
    const ovra::CGuiDialog& easy = Records(*dialog, "EASY");
    const auto alphas = [&] {
        return std::to_string(Alpha(easy, "ID_LEVELS_00")) + "/" +
               std::to_string(Alpha(easy, "ID_LEVEL")) + " " +
               std::to_string(Alpha(easy, "ID_SCORE_00")) + "/" +
               std::to_string(Alpha(easy, "ID_SCORE"));
    };
    // Win counts and the level heading start fully shown, and scores with their heading start
    // hidden; names stay opaque throughout.
    EXPECT_EQ(alphas(), "255/255 0/0");
    EXPECT_EQ(Alpha(easy, "ID_NAME_00"), 255);
    // Each step advances the clock by ms from the previous one. First come 3 s of win counts, then
    // a 1 s fade where 500 ms in gives 128 and 127. Then come 2 s of scores, then a fade back
    // where 250 ms in gives 63 and its complement 192.
    const struct {
        int ms;
        const char* alphas;
    } steps[] = {
        {2999, "255/255 0/0"}, {1, "255/255 0/0"},    // the first period lasts 3 s
        {500, "128/128 127/127"}, {500, "0/0 255/255"}, // scores
        {1999, "0/0 255/255"}, {1, "0/0 255/255"}, {250, "63/63 192/192"},
        {750, "255/255 0/0"}, {2000, "255/255 0/0"},
    };
    for (const auto& step : steps) {
        Advance(*dialog, step.ms);
        EXPECT_EQ(alphas(), step.alphas) << "at " << now_ms << " ms";
    }
    EXPECT_EQ(Alpha(easy, "ID_NAME_00"), 255);
    dialog->Hide();
    EXPECT_EQ(alphas(), "255/255 255/255");
}

TEST_F(BlitzDialogs, ANewCupIsShownAfterItsEffectOnce)
{
    user->SetMode(GAME_MODE_BLITZ, BLITZ_DIFFICULTY_EASY);
    Store(BLITZ_DIFFICULTY_EASY, "Ann", 3, 100, true);
    // 6 wins reach bronze's 5, which the dialog has not shown yet, so bronze counts as a new cup.
    Playing(BLITZ_DIFFICULTY_EASY, 7, 200); // 6 wins: the bronze cup
    Store(BLITZ_DIFFICULTY_HARD, "Ann", 12, 100, true);
    const auto dialog = Make<CBlitzDialog>(BlitzDialogXml(kSettings));
    dialog->ShowNow();
    EXPECT_EQ(Cup(*dialog, "EASY"), "NONE");
    EXPECT_EQ(Cup(*dialog, "HARD"), "silver"); // not current: the best stored run's cup
    const auto effect = dialog->GetChild<ovra::CGuiEmitter>("ID_CUP_UPGRADING_EASY");
    EXPECT_FALSE(effect->IsActive());

    // On the first fully shown frame the effect starts and the cup is recorded as shown, but the
    // page stays at none until the 0.5 s delay passes.
    Advance(*dialog, 0); // the first frame fully shown
    EXPECT_TRUE(effect->IsActive());
    EXPECT_FALSE(dialog->GetChild<ovra::CGuiEmitter>("ID_CUP_UPGRADING_HARD")->IsActive());
    EXPECT_EQ(user->_blitz[BLITZ_DIFFICULTY_EASY].shown_cup, "bronze");
    EXPECT_EQ(Cup(*dialog, "EASY"), "NONE");
    Advance(*dialog, 499);
    EXPECT_EQ(Cup(*dialog, "EASY"), "NONE");
    Advance(*dialog, 1);
    EXPECT_EQ(Cup(*dialog, "EASY"), "bronze");

    // Shown again, the cup is already recorded as shown, so the page shows it at once and no
    // effect plays.
    dialog->HideNow();
    dialog->ShowNow();
    Advance(*dialog, 0);
    EXPECT_EQ(Cup(*dialog, "EASY"), "bronze");
    EXPECT_FALSE(effect->IsActive());

    // With no delay the page turns in the frame the effect starts.
    user->_blitz[BLITZ_DIFFICULTY_EASY].shown_cup.clear();
    const auto at_once = Make<CBlitzDialog>(BlitzDialogXml("<CupAppear delay=\"0\"/>"));
    at_once->ShowNow();
    EXPECT_EQ(Cup(*at_once, "EASY"), "NONE");
    Advance(*at_once, 0);
    EXPECT_EQ(Cup(*at_once, "EASY"), "bronze");
}

TEST_F(BlitzDialogs, ButtonsAnswerWithTheirResults)
{
    const auto dialog = Open();
    const struct {
        const char* id;
        int result;
    } clicks[] = {{"ID_PLAY_LOW", 4}, {"ID_PLAY_MEDIUM", 5}, {"ID_PLAY_HIGH", 6}, {"ID_BACK", 1}};
    for (const auto& click : clicks) {
        // The result is cleared before each click, so a result of 0 means the click answered
        // nothing.
        dialog->_result = 0;
        Click(*dialog, *dialog->GetChild(click.id));
        EXPECT_EQ(dialog->_result, click.result) << click.id;
    }

    // Every dialog gets the same five buttons. Each answers only some of them and leaves the
    // result 0 for the rest, as ID_REPLAY does for help.
    const std::string buttons =
        ButtonRow({"ID_PLAY", "ID_CONTINUE", "ID_REPLAY", "ID_SAVEPOINT", "ID_BACK"});
    const auto help = Make<CBlitzHelpDialog>(R"(<BlitzHelpDialog><Control type="PAGECONTROL" id="ID_HELP">
        <Page id="EASY"/><Page id="NORMAL"/><Page id="HARD"/></Control>)" + buttons + "</BlitzHelpDialog>");
    const auto go_on = Make<CBlitzContinueDialog>("<D>" + buttons + "</D>");
    const auto start = Make<CBlitzStartDialog>("<D>" + buttons + "</D>");
    const struct {
        ovra::CGuiDialog* dialog;
        const char* id;
        int result;
    } answers[] = {
        {help.get(), "ID_PLAY", 2},     {help.get(), "ID_BACK", 3},      {help.get(), "ID_REPLAY", 0},
        {go_on.get(), "ID_CONTINUE", 2}, {go_on.get(), "ID_BACK", 3},    {go_on.get(), "ID_REPLAY", 4},
        {go_on.get(), "ID_PLAY", 0},    {start.get(), "ID_BACK", 3},     {start.get(), "ID_SAVEPOINT", 4},
        {start.get(), "ID_REPLAY", 5},  {start.get(), "ID_CONTINUE", 0},
    };
    for (const auto& answer : answers) {
        answer.dialog->ShowNow();
        answer.dialog->_result = 0;
        Click(*answer.dialog, *answer.dialog->GetChild(answer.id));
        EXPECT_EQ(answer.dialog->_result, answer.result) << answer.id;
        answer.dialog->HideNow();
    }

    // The help dialog turns to the page of the user's blitz difficulty when it is shown.
    user->SetBlitzDifficulty(BLITZ_DIFFICULTY_HARD);
    help->ShowNow();
    EXPECT_EQ(help->GetChild<ovra::CGuiPageControl>("ID_HELP")->GetCurrentPage()->GetId(), "HARD");
}

} // namespace
