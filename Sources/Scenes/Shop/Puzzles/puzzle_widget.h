#pragma once

#include "Scenes/Shop/puzzle_description.h"

#include "core/geometry.h"
#include "core/timer.h"
#include "gui/widget/widget.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ovra {
class AEmitter;
class CSprite;
} // namespace ovra

class IPuzzleListener;

// The states of a mini-puzzle, in the order it goes through them.
enum EPuzzleState : int {
    PUZZLE_CREATED = 0,
    PUZZLE_PLAYING = 1,
    PUZZLE_SOLVE_PENDING = 2, // Solve came while the kind was busy
    PUZZLE_AUTO_SOLVED = 3,   // the kind completes itself for the player
    PUZZLE_FINISHING = 4,     // the finishing show runs
    PUZZLE_FINISHED = 5,
};

// The base of every mini-puzzle kind: the state word, the settings every kind shares, the start
// from a construction's description, the Solve command, the item sounds, the emitters the puzzle
// owns and the finishing show after a solution (sound, solved emitter, the solved picture fading
// in after a delay). A kind builds its items in Setup and calls Finish from its update once it
// sees itself solved; the host hears of it only through its listener.
class APuzzleWidget : public ovra::AWidget {
public:
    // Reads the common settings from the kind's node; the listener may be null.
    APuzzleWidget(const ovra::CXmlNode& node, IPuzzleListener* listener);
    ~APuzzleWidget() override;

    // Starts or restarts the puzzle for one construction. False when the kind cannot play the
    // description; the puzzle is then not to be shown.
    bool Start(const PuzzleDescription& description);
    // Completes the puzzle for the player; acts only while it is played.
    void Solve();
    // Keeps a particle emitter of the effect, at (x, y) on the screen, scaled when scale is not
    // 0; an effect the particle system lacks adds nothing.
    void AddEmitter(const std::string& name, float x, float y, float scale);

    virtual ovra::core::point GetSolvedEffectOffset() const { return {}; }
    virtual std::string GetInfoPage() const { return _info_page; }

    int GetPuzzleState() const { return _state; }
    bool IsAutoSolving() const { return _auto_solving; }
    const PuzzleDescription& GetDescription() const { return _description; }
    const std::vector<boost::shared_ptr<ovra::AEmitter>>& GetEmitters() const { return _emitters; }
    const boost::shared_ptr<ovra::CSprite>& GetSolvedPicture() const { return _solved_picture; }

    bool IUpdatableUpdate(float dt) override;
    void IRenderableRender() override;

protected:
    // Builds the kind's items; false refuses a description the kind cannot play.
    virtual bool Setup(const PuzzleDescription& description) = 0;
    // In the middle of a move that an automatic completion must not cut short.
    virtual bool IsBusy() = 0;
    // In the frame in which the solved picture appears.
    virtual void OnSolved() {}
    // The kind's own closing animation runs; the finishing show waits for it.
    virtual bool IsFinishing() { return false; }
    virtual void AutoSolve() = 0;

    // The kind is solved: the finishing show begins.
    void Finish();
    void PlayItemSelectSound() const;
    void PlayItemMoveSound() const;
    void PlayItemSolvedSound() const;
    // One of the puzzle's emitters still plays.
    bool HasActiveEmitters() const;

    int _state = PUZZLE_CREATED;
    bool _auto_solving = false;
    PuzzleDescription _description;
    float _appear_duration = 0.0f;

private:
    void ShowSolvedPicture();
    void NotifyFinished();

    IPuzzleListener* _listener;
    ovra::core::timer<ovra::core::loop_clock> _appear_timer;
    boost::shared_ptr<ovra::CSprite> _solved_picture;
    std::vector<boost::shared_ptr<ovra::AEmitter>> _emitters;
    std::string _solved_sprite;
    float _appear_delay = 0.0f;
    std::string _over_picture;
    ovra::core::point _over_picture_offset;
    std::string _item_select_sound;
    std::string _item_move_sound;
    std::string _item_solved_sound;
    std::string _puzzle_solved_sound;
    std::string _info_page;
};
