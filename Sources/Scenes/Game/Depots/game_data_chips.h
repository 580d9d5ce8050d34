#pragma once

#include "Scenes/Game/Depots/chip_state_data.h"
#include "Scenes/Game/Depots/resource_amount.h"

#include <boost/serialization/split_member.hpp>

#include <vector>

namespace ovra {
class CXmlNode;
}

enum ChipKind : int {
    CHIP_BALL = 0,
    CHIP_BONUS_BALL = 1,
    CHIP_PUZZLE_BALL = 2,
    CHIP_MULTI_BALL = 3,
    CHIP_BOMB_BALL = 4,
};

// What a level needs to know of a chip type: the leading part of its description.
struct ChipDesc {
    int type = -1;
    ChipKind kind = CHIP_BALL;
    int score = 0;
    int credit_type = 0; // the player counter a match of this chip credits; 0 for none
    int credit_amount = 0;
};

// A chip type's description with the current player's state of it.
struct ChipDescEx : ChipDesc {
    bool available = false;     // as the file says, kept for resets
    ResourceAmount file_credit; // likewise
    bool adv_is_avail = false;
    bool adv_urgency = false;   // unlocked and not yet used in an adventure level
    int adv_use_count = 0;
    unsigned bt_avail_at_level = ~0u; // lowest level of the other modes; all ones: never
    int bt_use_count = 0;
    int choice_weight = 0; // scratch of the level choice
};

// Every kind of chip of "game_balls.xml" with the player's adventure state of the balls and
// bonus balls; chooses the chip types of each new level.
class CChipsDepot {
public:
    explicit CChipsDepot(const ovra::CXmlNode& balls);

    // The first description of the type among the balls, bonus balls and the puzzle, multi and
    // bomb balls; null when none has it.
    const ChipDescEx* GetChip(int type) const;
    // The credit of the first ball or bonus ball of the type; (0, 0) when none.
    ResourceAmount GetCredit(int type) const;
    bool SetCreditAmount(int type, int amount);
    void UnlockChip(int type);
    // The adventure state of every ball and bonus ball back to the file.
    void ResetState();
    void GetChipStates(std::vector<ChipStateData>& states) const;
    void SetChipStates(const std::vector<ChipStateData>& states);

    // Fills the list with the chip types of a new level of the player's current mode and level:
    // balls by credit group, then by weight, then the bonus balls. Answers the list's size.
    int ChooseLevelChips(std::vector<ChipDesc>& chosen, int allowed_chip_types,
                         int allowed_bonus_types);

    // The player's state of the balls and bonus balls ("ChipsData" of the save tree); the body
    // is in game_data_chips_archive.h.
    template <class Archive>
    void save(Archive& archive, unsigned version) const;
    template <class Archive>
    void load(Archive& archive, unsigned version);
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    std::vector<ChipDescEx> _balls;
    std::vector<ChipDescEx> _bonus_balls;
    ChipDescEx _puzzle_ball;
    ChipDescEx _multi_ball;
    ChipDescEx _bomb_ball;
    unsigned _last_used_bonus = ~0u; // all ones: none

private:
    void Load(const ovra::CXmlNode& balls);
    ChipDescEx* FindBallOrBonus(int type);
    void CountChipUse(const ChipDesc& chip, int mode);
};

// Reads "Settings/Scenes/Game/game_balls.xml" into the depot's holder. The player must exist:
// the bonus balls set the limits of the counters they credit.
CChipsDepot* CreateChipsDepot();
