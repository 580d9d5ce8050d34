#pragma once

// What the host of a mini-puzzle hears: the puzzle was solved (its finishing show begins) and
// the finishing show is over.
class IPuzzleListener {
public:
    virtual void OnPuzzleSolved() = 0;
    virtual void OnPuzzleFinished() = 0;
    virtual ~IPuzzleListener() = default;
};
