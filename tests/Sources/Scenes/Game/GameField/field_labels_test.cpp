/*
 * Checks the functions that place digit and caption emitters for score labels, combo captions and
 * the full time award, and that choose where the match and combo labels go after a swap. Describe
 * turns placed effects into "name@x,y" text so that whole placements compare as one string, and
 * Digits makes one emitter name per digit index from a prefix. Each test builds its settings by
 * hand and checks positions worked out from them.
 */
#include "Scenes/Game/GameField/field_labels.h"

#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/GameField/game_field_settings.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using ovra::core::point;

// "name@x,y" per effect, in order.
std::string Describe(const std::vector<PlacedDigit>& effects)
{
    std::ostringstream text;
    for (const PlacedDigit& effect : effects)
        text << (text.tellp() ? " " : "") << *effect.emitter << '@' << effect.at.x << ','
             << effect.at.y;
    return text.str();
}

DigitEmitterNames Digits(const std::string& prefix)
{
    DigitEmitterNames names;
    for (size_t d = 0; d < names.size(); ++d)
        names[d] = prefix + std::to_string(d);
    return names;
}

TEST(FieldLabels, AScoreIsCentredOnItsCellPlusTheOffset)
{
    DigitEmitterSet set;
    set.digits = Digits("s");
    set.digit_width = 10;
    set.offset = {0, -20};
    // Three digits 10 wide centre on x = 100 at 90, 100 and 110, and the offset lifts y from 100
    // to 80; a single digit sits at the centre itself.
    EXPECT_EQ(Describe(ScoreLabelEffects(150, {100, 100}, set)), "s1@90,80 s5@100,80 s0@110,80");
    EXPECT_EQ(Describe(ScoreLabelEffects(7, {100, 100}, set)), "s7@100,80");
}

TEST(FieldLabels, ACaptionComesFirstAndItsDigitsStepFromTheFirstOffset)
{
    // The caption sits at the point plus its offset, (200 - 30, 50) = (170, 50); the first digit
    // is measured from the point as well, (210, 52), and the next is 12 further right at (222,
    // 52).
    const LabelCaption caption{"combo", {-30, 0}, {10, 2}, {12, 0}};
    EXPECT_EQ(Describe(CaptionLabelEffects(12, {200, 50}, caption, Digits("m"))),
              "combo@170,50 m1@210,52 m2@222,52");
}

TEST(FieldLabels, TheFullTimeAwardIsCentredBesideTheTimePanelAtItsScale)
{
    FullTimeAchieveDesc desc;
    desc.base_emitter = "base";
    desc.digit_emitters = Digits("f");
    desc.score = 100;
    desc.offset = {0, 40};
    desc.first_digit_offset = {20, 0};
    desc.next_digit_offset = {16, 0};
    // The point moves left by 3 x 16 / 2 + 20 / 2 = 34.
    const struct Case {
        float scale;
        float signed_scale;
    } cases[] = {{2.0f, 1.0f}, {1.0f, 0.0f}, {0.5f, -1.0f}, {0.0f, 0.0f}, {-3.0f, 0.0f}};
    for (const Case& c : cases) {
        desc.scale = c.scale;
        const FullTimeLabel label = FullTimeLabelEffects({500, 10}, desc);
        // The base is at (500 - 34, 10 + 40) = (466, 50), and the digits of 100 follow at 466 + 20
        // = 486 and then 16 apart.
        EXPECT_EQ(Describe(label.effects), "base@466,50 f1@486,50 f0@502,50 f0@518,50");
        EXPECT_FLOAT_EQ(label.scale, c.signed_scale) << "scale " << c.scale;
    }
}

// Cells of a 5-wide field; the records name groups by index.
TEST(FieldLabels, TheLongestGroupThroughASwappedCellAndTheComboPlaceTheLabels)
{
    const auto group = [](int type, std::vector<int> cells) {
        return CChipsField::MatchGroup{type, std::move(cells)};
    };
    const CChipsField::MatchGroups groups{group(1, {0, 1, 2}), group(2, {5, 6, 7, 8}),
                                          group(3, {10, 11, 12, 13, 14})};
    CChipsField::CellMatchInfos records(20);
    // Marks a cell as lying in group g by filling the cell's next entry and counting it.
    const auto through = [&records](int cell, int g) {
        CChipsField::CellMatchInfo& record = records[static_cast<size_t>(cell)];
        record.entries[static_cast<size_t>(record.count++)].group = g;
    };
    through(2, 0);
    through(7, 1);
    through(6, 1);
    through(12, 2);
    const point a{10, 10};
    const point b{50, 10};
    const struct Case {
        const char* name;
        int a, b;
        size_t combo;
        int length;
        point match_at;
        int combo_count;
        point combo_at;
    } cases[] = {
        {"a line of three has no label", 2, 3, 0, 0, {}, 0, {}},
        {"the longer group wins, here at the second cell", 2, 7, 0, 4, b, 0, {}},
        {"the longest of all", 7, 12, 0, 5, b, 0, {}},
        {"a tie stays at the first cell", 7, 6, 0, 4, a, 0, {}},
        {"a combo alone sits between the cells", 2, 3, 2, 0, {}, 2, {30, 10}},
        {"with a combo the match label moves down and the combo up", 12, 7, 3, 5, {30, 14}, 3,
         {30, 6}},
    };
    for (const Case& c : cases) {
        // With the 3 and 8 passed here, a group of three gets no label, and a combo splits the
        // labels from the midpoint (30, 10), putting the match label 4 lower and the combo 4
        // higher.
        const MatchLabelPlan plan =
            PlanMatchLabels({c.a, c.b, a, b}, records, groups, c.combo, 3, 8);
        EXPECT_EQ(plan.match_length, c.length) << c.name;
        EXPECT_EQ(plan.combo, c.combo_count) << c.name;
        // A position is compared only when its label exists, since a plan without one leaves it
        // unchecked.
        if (c.length) {
            EXPECT_EQ(plan.match_at, c.match_at) << c.name;
        }
        if (c.combo_count) {
            EXPECT_EQ(plan.combo_at, c.combo_at) << c.name;
        }
    }
}

} // namespace
