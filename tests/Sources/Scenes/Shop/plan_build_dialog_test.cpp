/*
 * Tests the plan-building dialog from its first frame to the result the shop reads. The fixture
 * loads the score-digit effects, a button kind and a progress-bar kind. It also sets up an
 * adventure-mode user whose score may go negative, an epoch of four planned constructions and a
 * user event that is acquired when a plan is solved. It then builds the dialog from XML and makes
 * it the tree that frames and clicks go to. Each test opens a construction by its index, drives
 * frames, clicks and keys, and takes the result through Close, as the shop does.
 */
#include "puzzle_fixture.h"

#include "Scenes/Shop/Puzzles/move_puzzle_widget.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/Shop/plan_build_dialog.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "User/user.h"
#include "depot_providers.h"
#include "xml_text.h"

#include "core/accessors.h"
#include "engine/observers.h"
#include "gui/controls/page_control.h"
#include "gui/controls/progress_bar.h"
#include "kernel/input.h"
#include "objects/emitter.h"
#include "report_recorder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <fstream>

namespace {

// One long-lived dot per name: the score's leading emitter, the ten digits and the sign.
std::string ScoreEffects()
{
    std::string effects = "<ParticleEffects version='1'>";
    // The names must match the alias and the DigitEmitters attributes in dialog_text, since the
    // score label refers to its emitters only by these names.
    for (const char* name : {"lead", "d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7", "d8",
                                    "d9", "minus"})
        effects += std::string("<Emitter name='") + name + R"(' duration='1000'><SubEmitter>
            <ParticleType burst='1'><Life min='100000'/><Frame image='white.png' width='4' height='4'/>
            </ParticleType></SubEmitter></Emitter>)";
    return effects + "</ParticleEffects>";
}

// Buttons are 24 x 24 in the kind script, so the test clicks at (610, 610), (660, 610) and (710,
// 610) land on OK, Back and Solve. A skip_time of 0.5 shows up as a progress maximum of 500 and a
// solve button after at least 500 ms. The expected digit positions fit a span of
// first_digit_offset plus one next_digit_offset per character: 20 + 3 × 16 = 68, and 300 − 34 =
// 266.
const char* const dialog_text = R"(<PlanBuildDialog skip_time="0.5">
  <Control type="BUTTON" id="ID_OK" kind="plain" left="600" top="600"/>
  <Control type="BUTTON" id="ID_BACK" kind="plain" left="650" top="600"/>
  <Control type="BUTTON" id="ID_SOLVE_MINIGAME" kind="plain" left="700" top="600"/>
  <Control type="PROGRESSBAR" id="ID_SOLVE_MINIGAME_PROGRESS" kind="time" left="600" top="650" width="100" height="10"/>
  <Control type="IMAGE" id="ID_SOLVE_MINIGAME_LABEL" sprite="grey" left="600" top="670"/>
  <Control type="PAGECONTROL" id="ID_INFO_PAGES" left="0" top="0"><Page id="move_rules"/><Page id="other"/></Control>
  <ScoreEmitterLabel alias="lead" offset="0, -30" first_digit_offset="20, 0" next_digit_offset="16, 0">
    <DigitEmitters digit0="d0" digit1="d1" digit2="d2" digit3="d3" digit4="d4" digit5="d5"
                   digit6="d6" digit7="d7" digit8="d8" digit9="d9" minus="minus"/></ScoreEmitterLabel>
  <MovePuzzle left="100" top="100" info_page="move_rules"><Movement duration="0.1"/></MovePuzzle>
</PlanBuildDialog>)";

// Wraps a puzzle element in the Construction and PlanAccess nesting that the epochs depot reads.
std::string PlannedConstruction(const std::string& id, const std::string& puzzle)
{
    return "<Construction id='" + id + "'><PlanAccess>" + puzzle + "</PlanAccess></Construction>";
}

// Drives the dialog itself rather than the host, and keeps the user so that tests can read its
// score counter.
class PlanDialog : public PuzzleTest {
protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        LoadEffects(ScoreEffects());
        // The 400 x 300 size is the puzzle size that the centred score layout in the second test
        // is worked out from.
        AddSolidSprite("wide", 400, 300, kRed);
        LoadKindsScript(R"(<ResourceScript><Buttons><Button kind="plain" width="24" height="24"/></Buttons>
          <ProgressBars><ProgressBar kind="time" type="LINEAR"><Discretes><Discrete sprite="grey"/>
          </Discretes></ProgressBar></ProgressBars></ResourceScript>)");
        user = &MakeUser();
        user->SetMode(GAME_MODE_ADVENTURE, 0);
        // A lower limit below zero lets the -40 puzzle actually lower the score.
        user->SetCounterLimits(COUNTER_SCORE, -1000, 100000);
        // The constructions are indexed in order for OpenFor: 0 "hall" has no type, 1 "odd" is an
        // unknown riddle, 2 "debt" scores -40 and 3 "cheap" is a move puzzle with its own parts.
        epochs_depot_holder.Create(XmlElement(
            "<Epochs def_puzzle_parts='2, 1'><Epoch>" +
                PlannedConstruction("hall",
                                    "<Puzzle sprite='wide' solved_sprite='solved' score='125'/>") +
                PlannedConstruction("odd", "<Puzzle type='riddle' sprite='wide'/>") +
                PlannedConstruction("debt", "<Puzzle type='move' sprite='wide' score='-40'/>") +
                PlannedConstruction("cheap", "<Puzzle type='move' sprite='plan' parts='3, 2'/>") +
                "</Epoch></Epochs>",
            "Epochs"));
        // PlanSolvedHeard reads is_acquired on this event, so it only turns true when the dialog
        // reports a solved plan.
        user_event_depot_holder.Create(XmlElement(
            "<UserEvents><UserEvent id='plan' available_by_default='1'>"
            "<If type='IF_PLAYER_SOLVE_PLAN' amount='1'/>"
            "<Then type='THEN_USER_EVENT_AVAILABLE' id='plan'/></UserEvent></UserEvents>",
            "UserEvents"));
        dialog = boost::make_shared<CPlanBuildDialog>(Element(dialog_text), nullptr);
        // Replaces the host set by PuzzleTest::SetUp, so RunUntil and Frame step the dialog.
        driven = dialog.get();
    }

    void TearDown() override
    {
        // The dialog is released before the base tear-down releases the host and the rest of the
        // setup.
        dialog.reset();
        PuzzleTest::TearDown();
    }

    // This only works for a construction whose puzzle is a move puzzle; the reference cast throws
    // std::bad_cast for any other kind.
    CMovePuzzleWidget& Puzzle() { return dynamic_cast<CMovePuzzleWidget&>(*dialog->GetPuzzle()); }

    // Opens the dialog for the construction and lets one frame run.
    void OpenFor(int index)
    {
        dialog->SetConstruction(index);
        dialog->Show();
        Frame(*dialog);
    }

    // Takes the result as the shop does: reads it, clears it and closes the dialog.
    int Close()
    {
        const int result = dialog->_result;
        dialog->_result = 0;
        dialog->Hide();
        return result;
    }

    bool Shown(const std::string& id) const { return dialog->GetChild(id)->IsVisible(); }
    bool PlanSolvedHeard() { return user_event_depot_holder.Get()->FindEvent("plan")->is_acquired; }

    CUser* user = nullptr;
    boost::shared_ptr<CPlanBuildDialog> dialog;
};

} // namespace

// Before the countdown ends, only the progress bar and its label show. The info page follows the
// MovePuzzle's info_page.
TEST_F(PlanDialog, TheCountdownGivesWayToTheSolveButton)
{
    OpenFor(0);
    EXPECT_EQ(dialog->GetConstructionId(), "hall");
    EXPECT_TRUE(Shown("ID_SOLVE_MINIGAME_PROGRESS"));
    EXPECT_TRUE(Shown("ID_SOLVE_MINIGAME_LABEL"));
    EXPECT_FALSE(Shown("ID_SOLVE_MINIGAME"));
    EXPECT_FALSE(Shown("ID_OK"));
    const auto pages = dialog->GetChild<ovra::CGuiPageControl>("ID_INFO_PAGES");
    EXPECT_EQ(pages->GetCurrentIndex(), pages->GetPageIndex("move_rules"));
    EXPECT_FLOAT_EQ(dialog->GetChild<ovra::CGuiProgressBar>("ID_SOLVE_MINIGAME_PROGRESS")->GetMax(),
                    500.0f);

    // The default limit of 400 frames applies, so the test fails if the countdown outlasts that
    // many frames.
    ASSERT_TRUE(RunUntil([&] { return Shown("ID_SOLVE_MINIGAME"); }));
    EXPECT_GE(time_ms, 500);
    EXPECT_FALSE(Shown("ID_SOLVE_MINIGAME_PROGRESS"));
    EXPECT_FALSE(Shown("ID_SOLVE_MINIGAME_LABEL"));
    EXPECT_FALSE(Shown("ID_OK"));
}

// Solving by hand before the countdown ends skips the solve button for good and shows OK. After
// the score is drawn, taking the plan credits 125 and marks the plan event.
TEST_F(PlanDialog, ThePlayersSolutionShowsTheScoreAndTakingThePlanCreditsItOnce)
{
    OpenFor(0);
    SolveByClicks(Puzzle());
    EXPECT_TRUE(Shown("ID_OK")) << "solved before the countdown ran out";
    EXPECT_FALSE(Shown("ID_SOLVE_MINIGAME_PROGRESS"));
    ASSERT_TRUE(RunUntil([&] { return Puzzle().GetPuzzleState() == PUZZLE_FINISHED; }));
    for (int frame = 0; frame < 20; ++frame)
        Frame(*dialog);
    EXPECT_FALSE(Shown("ID_SOLVE_MINIGAME")) << "never comes back";

    // The puzzle stands at (100, 100) with the size 400 x 300: the number is centred on
    // (300, 220), its leading emitter at 266 and the digits 16 apart from 286.
    std::vector<std::pair<std::string, ovra::core::point>> placed;
    for (const auto& emitter : Puzzle().GetEmitters())
        placed.emplace_back(emitter->GetName(), emitter->GetPosition());
    EXPECT_EQ(placed, (std::vector<std::pair<std::string, ovra::core::point>>{
                          {"lead", {266, 220}}, {"d1", {286, 220}}, {"d2", {302, 220}},
                          {"d5", {318, 220}}}));

    // Once the plan can be taken, Escape is ignored, so the player has to choose OK or Back.
    PressKey(*dialog, ovra::KEY_ESCAPE);
    EXPECT_EQ(dialog->_result, 0) << "Escape once the plan can be taken";
    Click(*dialog, 610, 610);
    EXPECT_EQ(Close(), CPlanBuildDialog::RESULT_PLAN);
    EXPECT_EQ(user->GetCounter(COUNTER_SCORE), 125);
    EXPECT_TRUE(PlanSolvedHeard());

    // Reopening and forcing RESULT_PLAN again leaves the score at 125, so one solution pays only
    // once.
    dialog->Show();
    Frame(*dialog);
    dialog->_result = CPlanBuildDialog::RESULT_PLAN;
    Close();
    EXPECT_EQ(user->GetCounter(COUNTER_SCORE), 125) << "credited once";
}

// Back after a solution and Escape on a fresh opening both return their own results and leave the
// score and the event untouched.
TEST_F(PlanDialog, LeavingWithoutThePlanCreditsNothing)
{
    OpenFor(0);
    SolveByClicks(Puzzle());
    ASSERT_TRUE(RunUntil([&] { return Puzzle().GetPuzzleState() == PUZZLE_FINISHED; }));
    Click(*dialog, 660, 610);
    EXPECT_EQ(Close(), CPlanBuildDialog::RESULT_BACK);

    OpenFor(0);
    PressKey(*dialog, ovra::KEY_ESCAPE);
    EXPECT_EQ(Close(), CPlanBuildDialog::RESULT_ESCAPE);
    EXPECT_EQ(user->GetCounter(COUNTER_SCORE), 0);
    EXPECT_FALSE(PlanSolvedHeard());
}

// Winning through the solve button auto-solves the puzzle: OK appears, but no digits are drawn and
// neither the score nor the event changes.
TEST_F(PlanDialog, TheSolveButtonWinsThePlanWithoutScore)
{
    OpenFor(0);
    ASSERT_TRUE(RunUntil([&] { return Shown("ID_SOLVE_MINIGAME"); }));
    Click(*dialog, 710, 610);
    EXPECT_TRUE(Puzzle().IsAutoSolving());
    ASSERT_TRUE(RunUntil([&] { return Puzzle().GetPuzzleState() == PUZZLE_FINISHED; }));
    EXPECT_TRUE(Shown("ID_OK"));
    EXPECT_TRUE(Puzzle().GetEmitters().empty()) << "no score digits";
    Click(*dialog, 610, 610);
    EXPECT_EQ(Close(), CPlanBuildDialog::RESULT_PLAN);
    EXPECT_EQ(user->GetCounter(COUNTER_SCORE), 0);
    EXPECT_FALSE(PlanSolvedHeard());
}

// A plain F9 press does nothing. The plan is taken only when the key is down and the observers are
// notified, and even then nothing is credited.
TEST_F(PlanDialog, TheCheatKeyTakesThePlanOnlyWithCheatsOnAndCreditsNothing)
{
    OpenFor(0);
    PressKey(*dialog, ovra::KEY_F9);
    EXPECT_EQ(dialog->_result, 0) << "no cheat notification";
    input->SetKey(ovra::KEY_F9, true); // goes down in this frame, with cheats on
    ovra::engine::observers->Notify(1);
    EXPECT_EQ(Close(), CPlanBuildDialog::RESULT_PLAN);
    EXPECT_EQ(user->GetCounter(COUNTER_SCORE), 0) << "the puzzle was not solved";
}

// -40 is drawn as the leading emitter, then the sign, then one emitter per digit.
TEST_F(PlanDialog, ANegativeScoreIsDrawnWithItsSign)
{
    OpenFor(2);
    SolveByClicks(Puzzle());
    ASSERT_TRUE(RunUntil([&] { return Puzzle().GetPuzzleState() == PUZZLE_FINISHED; }));
    std::vector<std::string> names;
    for (const auto& emitter : Puzzle().GetEmitters())
        names.push_back(emitter->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"lead", "minus", "d4", "d0"}));
}

// Opening construction 3 parents its puzzle to the dialog. Opening the riddle afterwards detaches
// that puzzle, warns about the unknown type and leaves no puzzle. The countdown still ends in the
// solve button, which then does nothing, and Escape still closes the dialog.
TEST_F(PlanDialog, AnUnknownPuzzleIsRefusedAndAnotherConstructionReplacesThePuzzle)
{
    OpenFor(3);
    const auto first = dialog->GetPuzzle();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetParent(), dialog.get());
    Close();

    ReportRecorder reports;
    OpenFor(1);
    EXPECT_FALSE(dialog->GetPuzzle());
    EXPECT_FALSE(first->GetParent()) << "taken out of the dialog";
    EXPECT_TRUE(reports.Has(ovra::core::report_warning, "'riddle'"));
    ASSERT_TRUE(RunUntil([&] { return Shown("ID_SOLVE_MINIGAME"); }));
    Click(*dialog, 710, 610); // nothing to solve
    PressKey(*dialog, ovra::KEY_ESCAPE);
    EXPECT_EQ(Close(), CPlanBuildDialog::RESULT_ESCAPE);
    EXPECT_EQ(user->GetCounter(COUNTER_SCORE), 0);
}
