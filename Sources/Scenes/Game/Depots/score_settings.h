#pragma once

#include <map>

namespace ovra {
class CXmlNode;
}

// The score rules of one mode, from the "Score" element of the mode's node: what a match of a
// length earns (a multiplier and bomb balls) and what the n-th cascade of a move multiplies by.
class CScoreSettings {
public:
    explicit CScoreSettings(const ovra::CXmlNode& mode_node);

    int GetMatchMultiplier(int length) const;
    int GetBombBallCount(int length) const;
    int GetComboMultiplier(int count) const;

private:
    struct MatchScore {
        int multiplier = 0;
        int bomb_ball_count = 0;
    };

    void Load(const ovra::CXmlNode& mode_node);

    std::map<int, MatchScore> _match;
    std::map<int, int> _combo;
};

// The score tables of a mode (GAME_MODE_NONE: the player's current one): adventure and extras
// share the adventure depot's; tourney and blitz use their own depots'. Null when the mode has
// none or its depot does not exist.
const CScoreSettings* ScoreSettingsOfMode(int mode);
