#pragma once

#include "Scenes/Shop/Puzzles/puzzle_listener.h"
#include "Scenes/Shop/score_emitter_label.h"

#include "core/timer.h"
#include "engine/observers.h"
#include "gui/widget/gui_dialog_ex.h"
#include "xml/xml_node.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

class APuzzleWidget;
class CSoundTheme;

namespace ovra {
class CGuiButton;
class CGuiProgressBar;
} // namespace ovra

// Where a construction's plan is won by solving its mini-puzzle. After a countdown a solve
// button lets the game complete the puzzle for the player. A puzzle the player solved himself
// shows its score in particle digits, and once he takes the plan the score is credited and the
// user events hear of it. Results: 1 back, 2 plan taken, 3 Escape before the solution.
class CPlanBuildDialog : public ovra::CGuiDialogEx, public IPuzzleListener, public ovra::AObserver {
public:
    enum EResult : int { RESULT_BACK = 1, RESULT_PLAN = 2, RESULT_ESCAPE = 3 };

    // `sound_theme` is the scene's music, paused while the solved sound plays; may be null.
    CPlanBuildDialog(const ovra::CXmlNode& node, CSoundTheme* sound_theme);
    ~CPlanBuildDialog() override;

    // Prepares the puzzle of construction `index` of the current epoch.
    void SetConstruction(int index);
    const std::string& GetConstructionId() const { return _construction_id; }
    // Empty when the construction's puzzle could not be made.
    const boost::shared_ptr<APuzzleWidget>& GetPuzzle() const { return _puzzle; }
    // The score in particle digits over the puzzle.
    void ShowScore(int score);

    void OnShow() override;
    void OnHide() override;
    bool UpdateAfterChildren(float dt) override;
    void OnControlClick(ovra::CGuiControl* control) override;
    void OnPuzzleSolved() override;
    void OnPuzzleFinished() override;
    void OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant& b) override;

private:
    // The countdown's controls, then the solve button once it has run out, then only "ID_OK"
    // once the puzzle is solved.
    enum ESolveControls { CONTROLS_COUNTDOWN, CONTROLS_SOLVE_BUTTON, CONTROLS_SOLVED };
    void ArrangeSolveControls(ESolveControls arrangement);
    bool IsSolvedByPlayer() const;
    int PuzzleScore() const;
    void ResumeMusic();

    boost::shared_ptr<APuzzleWidget> _puzzle;
    std::string _construction_id;
    ovra::core::timer<ovra::core::loop_clock> _skip_timer;
    uint32_t _skip_time = 0;
    ovra::CXmlNode _node;
    ScoreEmitterLabel _score_label;
    CSoundTheme* _sound_theme;
    // The plan was taken in this showing, and the puzzle's score was credited once.
    bool _plan_taken = false;
    bool _score_credited = false;
    boost::shared_ptr<ovra::CGuiProgressBar> _progress;
    boost::shared_ptr<ovra::CGuiButton> _ok;
    boost::shared_ptr<ovra::AWidget> _solve;
    boost::shared_ptr<ovra::AWidget> _label;
};
