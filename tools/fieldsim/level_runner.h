#pragma once

#include "stand_in_field_scene.h"

#include "Scenes/Game/play_timer.h"

#include "scoped_cell.h"
#include "scripted_mouse.h"
#include "stepped_loop.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>

class CGameField;
class CLevelDepot;

namespace ovra {
class CXmlNode;
}

namespace fieldsim {

// The level clock runs with the loop's: the runner's level is never paused.
class LevelClock {
public:
    LevelClock();
    ~LevelClock();
    LevelClock(const LevelClock&) = delete;
    LevelClock& operator=(const LevelClock&) = delete;
};

// One level in play in the adventure mode, headless, over the game's loaded depots: a stepped
// loop whose frames are exactly `dt` long, a scripted mouse whose clicks land where they are
// told, and the level's clock as the game scene runs it (it runs while no result is pending and
// no bonus holds the field, and takes the time the field adds).
class LevelRunner {
public:
    // Seeds the game's random draws, then loads the level, a checked "Level" element.
    LevelRunner(const ovra::CXmlNode& level, uint32_t seed, float dt);
    ~LevelRunner();
    LevelRunner(const LevelRunner&) = delete;
    LevelRunner& operator=(const LevelRunner&) = delete;

    // Frames until the field is idle with nothing left to report, or it reports its result, for
    // at most `seconds` of field time; whether it got there.
    bool Settle(double seconds);
    // One frame as the game scene runs it.
    void Frame();
    // A press and a release over the cell's centre, as the widget tree passes them on.
    void Click(int cell);

    bool HasEnded() const;
    bool IsSettled() const;
    double Elapsed() const { return _elapsed; }
    CGameField& Field() { return *_field; }
    const CLevelDepot& Level() const { return *_level; }

private:
    float _dt;
    SteppedLoop _loop;
    tools::ScriptedMouse _mouse;
    scoped_cell<ovra::IMouse> _mouse_cell{&_mouse};
    LevelClock _level_clock;
    StandInFieldScene _scene;
    boost::shared_ptr<CGameField> _field;
    const CLevelDepot* _level = nullptr;
    CPlayTimer _clock;
    double _elapsed = 0.0; // seconds of frames
};

} // namespace fieldsim
