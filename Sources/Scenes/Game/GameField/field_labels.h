#pragma once

#include "Scenes/Game/Depots/digit_emitters.h"
#include "Scenes/Game/GameField/chips_field.h"

#include "core/geometry.h"

#include <cstddef>
#include <vector>

struct DigitEmitterSet;
struct FullTimeAchieveDesc;
struct LabelCaption;

// Where the field's number labels put their particle effects. The field shows each placed
// effect as an explosion.

// The score that rises from a struck cell, centred on the cell centre + the set's offset.
std::vector<PlacedDigit> ScoreLabelEffects(long long amount, const ovra::core::point& centre,
                                           const DigitEmitterSet& set);

// A caption at the point + its offset, then the number's digits from the point + the first
// digit offset on.
std::vector<PlacedDigit> CaptionLabelEffects(long long number, const ovra::core::point& at,
                                             const LabelCaption& caption,
                                             const DigitEmitterNames& digits);

// The award for a full blitz clock, centred beside the time panel: its base effect, then the
// score's digits, all at one signed scale.
struct FullTimeLabel {
    std::vector<PlacedDigit> effects;
    float scale = 0.0f;
};
FullTimeLabel FullTimeLabelEffects(const ovra::core::point& time_target,
                                   const FullTimeAchieveDesc& desc);

// The labels of a swap's removal: the longest group through either swapped cell is shown when
// it is longer than the shortest match, the number of combo groups when there are two or more.
// A length or combo of 0 means that label is not shown.
struct MatchLabelPlan {
    int match_length = 0;
    ovra::core::point match_at;
    int combo = 0;
    ovra::core::point combo_at;
};
struct SwappedCells {
    int a;
    int b;
    ovra::core::point centre_a;
    ovra::core::point centre_b;
};
MatchLabelPlan PlanMatchLabels(const SwappedCells& swap,
                               const CChipsField::CellMatchInfos& records,
                               const CChipsField::MatchGroups& groups, std::size_t combo_groups,
                               int min_line, float pos_combo_match_diff);
