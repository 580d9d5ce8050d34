/*
 * Turns numbers into lists of positioned particle effects for the field's labels, and decides
 * where a swap's match and combo labels go. Each builder puts its base or caption effect first,
 * then appends the digits from PlaceDigits. The digits start at an offset point and advance by a
 * digit offset.
 */
#include "Scenes/Game/GameField/field_labels.h"

#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/GameField/game_field_settings.h"

#include "core/float_utils.h"

#include <algorithm>

std::vector<PlacedDigit> ScoreLabelEffects(long long amount, const ovra::core::point& centre,
                                           const DigitEmitterSet& set)
{
    ovra::core::point first = centre + set.offset;
    // Centres the digits: 3 digits of width 20 move the first one left by 20, so the digits sit at
    // -20, 0 and 20 around the point.
    first.x -= static_cast<float>(CountDigits(amount) - 1) * set.digit_width / 2.0f;
    return PlaceDigits(amount, set.digits, first, {set.digit_width, 0.0f});
}

std::vector<PlacedDigit> CaptionLabelEffects(long long number, const ovra::core::point& at,
                                             const LabelCaption& caption,
                                             const DigitEmitterNames& digits)
{
    std::vector<PlacedDigit> effects{{&caption.alias, at + caption.offset}};
    const std::vector<PlacedDigit> placed =
        PlaceDigits(number, digits, at + caption.first_digit_offset, caption.next_digit_offset);
    effects.insert(effects.end(), placed.begin(), placed.end());
    return effects;
}

FullTimeLabel FullTimeLabelEffects(const ovra::core::point& time_target,
                                   const FullTimeAchieveDesc& desc)
{
    FullTimeLabel label;
    ovra::core::point at = time_target + desc.offset;
    // Shifts the start left by half the digits' run plus half the first digit offset; 4 digits
    // with a step of 10 and a first offset of 6 move it by 20 + 3 = 23.
    at.x -= static_cast<float>(CountDigits(desc.score)) * desc.next_digit_offset.x / 2.0f +
            desc.first_digit_offset.x / 2.0f;
    // A scale of 0 or less would be no size at all; such a label keeps its natural size.
    label.scale = desc.scale > 0.0f ? ovra::core::scale_to_slider(desc.scale) : 0.0f;
    label.effects.push_back({&desc.base_emitter, at});
    const std::vector<PlacedDigit> digits = PlaceDigits(
        desc.score, desc.digit_emitters, at + desc.first_digit_offset, desc.next_digit_offset);
    label.effects.insert(label.effects.end(), digits.begin(), digits.end());
    return label;
}

namespace {

int LongestGroupThrough(int cell, const CChipsField::CellMatchInfos& records,
                        const CChipsField::MatchGroups& groups)
{
    // Cells outside the records answer 0, as do cells whose entries name no valid group.
    if (cell < 0 || static_cast<size_t>(cell) >= records.size())
        return 0;
    const CChipsField::CellMatchInfo& record = records[static_cast<size_t>(cell)];
    int longest = 0;
    for (int i = 0; i < record.count; ++i) {
        const int group = record.entries[static_cast<size_t>(i)].group;
        if (group >= 0 && static_cast<size_t>(group) < groups.size())
            longest = std::max(longest,
                               static_cast<int>(groups[static_cast<size_t>(group)].cells.size()));
    }
    return longest;
}

} // namespace

MatchLabelPlan PlanMatchLabels(const SwappedCells& swap,
                               const CChipsField::CellMatchInfos& records,
                               const CChipsField::MatchGroups& groups, std::size_t combo_groups,
                               int min_line, float pos_combo_match_diff)
{
    MatchLabelPlan plan;
    const int through_a = LongestGroupThrough(swap.a, records, groups);
    const int through_b = LongestGroupThrough(swap.b, records, groups);
    // A tie goes to cell a.
    const bool at_b = through_b > through_a;
    const int longest = at_b ? through_b : through_a;
    // A single group is not a combo.
    const bool combo = combo_groups >= 2;
    if (combo) {
        plan.combo = static_cast<int>(combo_groups);
        plan.combo_at = (swap.centre_a + swap.centre_b) * 0.5f;
    }
    // With min_line 3, a line of 3 gets no length label and a line of 4 does.
    if (longest > min_line) {
        plan.match_length = longest;
        plan.match_at = at_b ? swap.centre_b : swap.centre_a;
        // With a combo, both labels share the swap's midpoint: the match label moves half the gap
        // up in y and the combo label half the gap down, so a gap of 40 puts them at +20 and -20.
        if (combo) {
            plan.match_at = plan.combo_at;
            plan.match_at.y += pos_combo_match_diff / 2.0f;
            plan.combo_at.y -= pos_combo_match_diff / 2.0f;
        }
    }
    return plan;
}
