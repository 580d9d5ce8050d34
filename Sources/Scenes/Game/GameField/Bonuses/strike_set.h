#pragma once

#include "core/geometry.h"
#include "core/timer.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>
#include <vector>

namespace ovra {
class AEmitter;
class CXmlNode;
} // namespace ovra

class IBonusDataSource;

// The strikes of a bonus that hits cells chosen at random, preferring cells that still hold
// puzzle tiles: each strike waits a random delay, hits, and lets its emitter play out.
class CStrikeSet {
public:
    // What the bonus's element says about its strikes.
    struct Settings {
        std::string expl_alias; // each strike's emitter
        int total_kills = 10;
        int puzzle_kills = 1;
        float start_disperse = 1.0f; // seconds; the longest delay of a strike
        ovra::core::point expl_offset; // from the cell's centre to the emitter

        void Load(const ovra::CXmlNode& node);
    };

    CStrikeSet();
    ~CStrikeSet();
    CStrikeSet(const CStrikeSet&) = delete;
    CStrikeSet& operator=(const CStrikeSet&) = delete;

    // Chooses among the cells that pass the test and schedules a strike on each one chosen.
    // Held strikes wait, their delays not running, until Release.
    void Choose(const IBonusDataSource& source, const std::function<bool(int)>& candidate,
                const Settings& settings, bool held);
    void Release();
    // One pass: a strike whose delay is over hits its cell through `hit`; a struck one plays its
    // emitter until it ends. True once every strike is done.
    bool Update(float dt, const std::function<void(int)>& hit);
    // The emitters of the strikes that have hit and still play.
    void Render();

private:
    enum State : int { IDLE, WAITING, STRUCK, DONE };
    using Timer = ovra::core::timer<ovra::core::loop_clock>;
    struct Strike {
        int cell = -1;
        State state = IDLE;
        boost::shared_ptr<ovra::AEmitter> emitter;
        Timer timer;
    };

    std::vector<Strike> _strikes;
};
