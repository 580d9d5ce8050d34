#pragma once

#include <string>

// A tourney time as the locale writes it: "gm_trn_time_value" with the whole minutes and the
// seconds left over, or "gm_trn_time_empty" for a negative time (no record). The formats come
// from data: they are served only the two integers and never trusted beyond that.
std::string TourneyTimeText(float time);
