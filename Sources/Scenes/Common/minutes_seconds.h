#pragma once

namespace ovra {
class CGuiLabel;
}

// Every time the game shows counts whole seconds, the part of a second dropped, as the tourney
// records keep them: a run of 100.7 s is shown and recorded as 1:40. Negative times count 0.
int WholeSeconds(float seconds);

// A time in seconds as labels show it: the whole minutes and the whole seconds left over.
struct MinutesSeconds {
    int minutes = 0;
    int seconds = 0;
};

MinutesSeconds SplitMinutes(float seconds);

// Gives the label the minutes and the seconds of the time as its two integer parameters; the
// label's own format decides how they are written.
void SetMinutesSeconds(ovra::CGuiLabel& label, float seconds);
