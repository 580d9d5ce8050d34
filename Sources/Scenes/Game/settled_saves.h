#pragma once

// When the level in play is saved while it runs: once the field has settled after a change (a
// move's cascade has ended), and at most every few seconds. A crash or a kill then loses only
// the last moves, and no save catches balls in mid-fall.
class CSettledSaves {
public:
    static constexpr float min_seconds_between = 5.0f;

    // Once a frame while play is live, with the frame's time and whether the field is idle;
    // true when the level is to be saved now.
    bool IsDue(float dt, bool field_idle);
    // The level was saved, for whatever reason: what changed before is in that save.
    void Saved();

private:
    bool _changed = false;
    float _since_saved = min_seconds_between;
};
