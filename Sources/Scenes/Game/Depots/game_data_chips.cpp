/*
 * Reads every chip kind of the balls settings: lists of balls and bonus balls, plus one puzzle,
 * one multi and one bomb ball. Each description keeps the file's values beside the player's
 * adventure state and the counts of the other modes. ResetState rebuilds the adventure state from
 * the file values, and GetChipStates and SetChipStates snapshot and restore it. The lookups that
 * change state search only balls and bonus balls, while GetChip also reaches the three special
 * balls. Loading sets the limits of the player counters that bonus balls credit.
 */
#include "Scenes/Game/Depots/game_data_chips.h"

#include "User/user.h"
#include "depot_providers.h"

#include "core/ref_ptr.h"
#include "core/report.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* balls_file = "Settings/Scenes/Game/game_balls.xml";

ChipDescEx ReadChipDesc(ChipKind kind, const ovra::CXmlNode& element)
{
    ChipDescEx chip;
    chip.type = element.GetInt("type", -1);
    chip.kind = kind;
    chip.available = element.GetBool("available", false);
    chip.score = element.GetInt("score", 0);
    chip.file_credit = ReadResourceAmount(element.SelectNode("ResCredit"));
    // A credit of amount 0 is stored as counter 0, so it reads as no credit whatever counter the
    // file named.
    if (chip.file_credit.amount == 0)
        chip.file_credit.type = 0;
    chip.credit_type = chip.file_credit.type;
    chip.credit_amount = chip.file_credit.amount;
    chip.adv_is_avail = chip.available;
    // Available chips count as open from level 1 in the other modes. The rest stay closed until
    // UnlockChip lowers that level.
    chip.bt_avail_at_level = chip.available ? 1u : ~0u;
    return chip;
}

std::vector<ChipDescEx> ReadChips(const ovra::CXmlNode& balls, const char* name, ChipKind kind)
{
    std::vector<ChipDescEx> chips;
    const ovra::CXmlNodeList elements = balls.SelectNodes(name);
    for (unsigned i = 0; i < elements.GetCount(); ++i)
        chips.push_back(ReadChipDesc(kind, elements.GetItem(i)));
    return chips;
}

template <class Chips>
auto FindType(Chips& chips, int type) -> decltype(&chips.front())
{
    const auto found = std::find_if(chips.begin(), chips.end(),
                                    [type](const ChipDescEx& chip) { return chip.type == type; });
    return found == chips.end() ? nullptr : &*found;
}

} // namespace

CChipsDepot::CChipsDepot(const ovra::CXmlNode& balls) { Load(balls); }

void CChipsDepot::Load(const ovra::CXmlNode& balls)
{
    _balls = ReadChips(balls, "Ball", CHIP_BALL);
    _bonus_balls.clear();
    CUser* user = user_holder.Get();
    const ovra::CXmlNodeList bonus_elements = balls.SelectNodes("BonusBall");
    for (unsigned i = 0; i < bonus_elements.GetCount(); ++i) {
        const ovra::CXmlNode element = bonus_elements.GetItem(i);
        _bonus_balls.push_back(ReadChipDesc(CHIP_BONUS_BALL, element));
        const int counter = _bonus_balls.back().credit_type;
        // A bonus ball whose counter fails this test is still kept in the list; only its counter
        // limits are skipped.
        if (counter < 0 || counter >= counter_count) {
            OVRA_REPORT(ovra::core::report_warning,
                        "Chips depot: bonus ball " + std::to_string(_bonus_balls.back().type) +
                            " credits no player counter (" + std::to_string(counter) + ")");
            continue;
        }
        const ovra::CXmlNode range = element.SelectNode("ResRange");
        if (user)
            user->SetCounterLimits(counter, range.GetInt("min_amount", 0),
                                   range.GetInt("max_amount", 200));
    }
    _puzzle_ball = ReadChipDesc(CHIP_PUZZLE_BALL, balls.SelectNode("PuzzleBall"));
    _multi_ball = ReadChipDesc(CHIP_MULTI_BALL, balls.SelectNode("MultiBall"));
    _bomb_ball = ReadChipDesc(CHIP_BOMB_BALL, balls.SelectNode("BombBall"));
}

const ChipDescEx* CChipsDepot::GetChip(int type) const
{
    // With duplicate types the first match wins, searching balls first, then bonus balls, then the
    // puzzle, multi and bomb ball.
    if (const ChipDescEx* chip = FindType(_balls, type))
        return chip;
    if (const ChipDescEx* chip = FindType(_bonus_balls, type))
        return chip;
    for (const ChipDescEx* special : {&_puzzle_ball, &_multi_ball, &_bomb_ball})
        if (special->type == type)
            return special;
    return nullptr;
}

ChipDescEx* CChipsDepot::FindBallOrBonus(int type)
{
    if (ChipDescEx* chip = FindType(_balls, type))
        return chip;
    return FindType(_bonus_balls, type);
}

ResourceAmount CChipsDepot::GetCredit(int type) const
{
    // The cast only reuses the non-const search; nothing is written.
    const ChipDescEx* chip = const_cast<CChipsDepot*>(this)->FindBallOrBonus(type);
    return chip ? ResourceAmount{chip->credit_type, chip->credit_amount} : ResourceAmount{};
}

bool CChipsDepot::SetCreditAmount(int type, int amount)
{
    ChipDescEx* chip = FindBallOrBonus(type);
    if (chip)
        chip->credit_amount = amount;
    return chip != nullptr;
}

void CChipsDepot::UnlockChip(int type)
{
    ChipDescEx* chip = FindBallOrBonus(type);
    if (!chip)
        return;
    const CUser* user = user_holder.Get();
    // After 4 completed levels the next level is 5. A chip closed at all ones opens at 5, while
    // one already open at 1 stays at 1, because the level only ever lowers.
    const unsigned next_level = (user ? user->_adv_n_completed_levels : 0u) + 1u;
    chip->adv_is_avail = true;
    chip->adv_urgency = true;
    chip->bt_avail_at_level = std::min(chip->bt_avail_at_level, next_level);
    if (chip->kind != CHIP_BONUS_BALL)
        return;
    // A newly unlocked bonus ball starts level with the others in the choice of levels.
    int sum = 0;
    int used = 0;
    for (const ChipDescEx& bonus : _bonus_balls)
        if (bonus.adv_use_count != 0) {
            sum += bonus.adv_use_count;
            ++used;
        }
    // Only bonus balls already used count: with use counts 4, 6 and 0, the average is 10 / 2 = 5,
    // and with none used it is 0. The division truncates, and the chip's own count joins the
    // average if it is nonzero.
    chip->adv_use_count = used ? sum / used : 0;
    chip->bt_use_count = chip->adv_use_count;
}

void CChipsDepot::ResetState()
{
    for (auto* chips : {&_balls, &_bonus_balls})
        for (ChipDescEx& chip : *chips) {
            // Only the adventure state goes back to the file. The bt_ counts, bt_avail_at_level
            // and the special balls are left unchanged.
            chip.credit_amount = chip.file_credit.amount;
            chip.adv_is_avail = chip.available;
            chip.adv_urgency = false;
            chip.adv_use_count = 0;
        }
    _last_used_bonus = ~0u;
}

void CChipsDepot::GetChipStates(std::vector<ChipStateData>& states) const
{
    states.clear();
    for (const auto* chips : {&_balls, &_bonus_balls})
        for (const ChipDescEx& chip : *chips)
            if (chip.adv_is_avail)
                states.push_back({static_cast<unsigned>(chip.type), chip.credit_amount,
                                  chip.adv_is_avail, chip.adv_urgency, chip.adv_use_count});
}

void CChipsDepot::SetChipStates(const std::vector<ChipStateData>& states)
{
    ResetState();
    for (const ChipStateData& state : states) {
        // Only balls and bonus balls have a state; the special balls are left alone.
        ChipDescEx* chip = FindBallOrBonus(static_cast<int>(state.type));
        if (!chip)
            continue;
        chip->credit_amount = state.adv_amount;
        chip->adv_is_avail = state.adv_is_avail;
        chip->adv_urgency = state.adv_urgency;
        chip->adv_use_count = state.adv_use_count;
    }
}

void CChipsDepot::CountChipUse(const ChipDesc& chip, int mode)
{
    // For a ball, adventure use only clears urgency, and use in other modes adds to bt_use_count.
    // A bonus ball adds to bt_use_count and becomes the last used bonus in every mode, and in
    // adventure it also counts adv_use_count. Other kinds and unknown types change nothing.
    const bool adventure = mode == GAME_MODE_ADVENTURE;
    if (chip.kind == CHIP_BALL) {
        if (ChipDescEx* ball = FindType(_balls, chip.type)) {
            if (adventure)
                ball->adv_urgency = false;
            else
                ++ball->bt_use_count;
        }
    } else if (chip.kind == CHIP_BONUS_BALL) {
        if (ChipDescEx* bonus = FindType(_bonus_balls, chip.type)) {
            if (adventure) {
                bonus->adv_urgency = false;
                ++bonus->adv_use_count;
            }
            ++bonus->bt_use_count;
            _last_used_bonus = static_cast<unsigned>(bonus->type);
        }
    }
}

CChipsDepot* CreateChipsDepot()
{
    // The file is held in file until the holder has built the depot from its "Balls" root.
    const ovra::core::ref_ptr<ovra::CXmlFile> file = new ovra::CXmlFile(balls_file);
    return chips_depot_holder.Create(file->SelectNode("Balls"));
}
