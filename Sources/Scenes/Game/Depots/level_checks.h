#pragma once

#include <string>

namespace ovra {
class CXmlNode;
}

// The largest field a level may have: the screen shows no more cells. A level's cells are kept
// for its whole play, so a larger field would only cost memory and time.
inline constexpr int kMaxFieldColumns = 16;
inline constexpr int kMaxFieldRows = 16;

// Why the "Level" element of a level document cannot be played, or empty when it can. Read as
// the level depot reads it: a "Field" of 3 to the largest number of cells a side, at a place
// on the screen (at least 0 each way), a play time of at least 0, chances of a puzzle ball
// from 0 to 100 (the per cent the draw compares with), at least 2 ball types, and a finite
// offset of the level-start emitter. Nothing here looks at the cells.
std::string FindLevelFault(const ovra::CXmlNode& level);
