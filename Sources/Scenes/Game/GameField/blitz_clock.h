#pragma once

class CGameBlitzDepot;

// In blitz, play earns time: the rules of the current difficulty and the player's time rate
// there. Outside blitz (or before the player and the blitz rules exist) nothing is earned.
struct BlitzClock {
    const CGameBlitzDepot* rules = nullptr;
    int difficulty = 0;
    float time_rate = 1.0f;

    static BlitzClock Current();
    explicit operator bool() const { return rules != nullptr; }
    // The seconds earned by `units` of a rule of the difficulty, such as
    // Earned(&CGameBlitzDepot::GetKillTime, score).
    float Earned(float (CGameBlitzDepot::*rule)(int) const, float units) const;
};
