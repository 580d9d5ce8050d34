#pragma once

#include <cstdint>
#include <string>

class CChipsField;
class CLevelDepot;
struct LevelPlayStatistics;

namespace fieldsim {

// How a run ended: the field's result (0 none, 1 completed, 4 out of time) and whether the
// field was idle at the end rather than cut off by the time allowed.
struct RunEnd {
    uint32_t seed = 0;
    int result = 0;
    bool idle = false;
    unsigned moves_at_start = 0; // swaps that made a match once the field first settled
};

// The run as one JSON object: the seed, the result, idle, the moves at the start, the level's
// score, every cell row by row from the top (null for a cell outside play, {} for one without a
// chip, else the chip's type and state) and the level statistics by the names the saved level in
// play gives them.
std::string FieldJson(const RunEnd& end, const CChipsField& chips, const CLevelDepot& level,
                      const LevelPlayStatistics& statistics);

} // namespace fieldsim
