#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace ovra {
class CXmlNode;
}

// The largest field a level may have: the screen shows no more cells. A level's cells are kept
// for its whole play, so a larger field would only cost memory and time.
inline constexpr int kMaxFieldColumns = 16;
inline constexpr int kMaxFieldRows = 16;
// The most puzzle layers a level may list. Each listed layer may become an object in every cell,
// and a cell shows only its top one: a few are all a level can use (the game's own use three).
inline constexpr int kMaxLevelPuzzles = 16;
// The longest level document: a full field of the largest size, every cell with a tile and a
// ball of every attribute, written out with room to spare.
inline constexpr size_t kMaxLevelDocumentBytes = 128u * 1024u;

// Why the "Level" element of a level document cannot be played, or empty when it can. Read as
// the level depot and the field read it: a "Field" of 3 to the largest number of cells a side,
// at a place on the screen (at least 0 each way), a play time of at least 0, chances of a puzzle
// ball from 0 to 100 (the per cent the draw compares with), from 2 ball types to as many as the
// chips know (when the chips depot stands), "use_ball_types" naming only chips they know, and a
// finite offset of the level-start emitter. At most kMaxLevelPuzzles puzzles; no more "Cell"
// elements than the field has cells, at most one for each of them, and a cell's "puzzle_count"
// from 0 to the number of puzzles.
std::string FindLevelFault(const ovra::CXmlNode& level);

// What the chips know, for the checks: how many ball types (0 when not known), and whether a
// chip type is theirs (null when not known).
struct KnownBalls {
    int count = 0;
    std::function<bool(int)> knows;
};
// The same, with what the chips know.
std::string FindLevelFault(const ovra::CXmlNode& level, const KnownBalls& known);

// Why a level document of that many bytes is not read at all, or empty when it may be.
std::string FindLevelSizeFault(size_t bytes);
