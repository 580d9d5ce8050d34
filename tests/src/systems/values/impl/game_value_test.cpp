/*
 * Parameterized checks of CGameValue's setters. Each case seeds one field (value, lower or upper
 * bound), calls one setter, and states the resulting variant and the exact _changes bits. A setter
 * that matches the stored number leaves both alone. A real change, including filling an empty
 * variant, sets value_changed or bounds_changed. A last test shows the bounds are stored but never
 * enforced on the value.
 */
#include "engine/values.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using ovra::CGameValue;
using ovra::core::variant;

enum class Field { value, lower, upper };
enum class Setter { set_int, set_float, set_lower, set_upper };

struct SetterCase {
    const char* name;
    Field field;
    variant before;
    Setter setter;
    float argument; // an int setter takes it truncated
    variant after;
    int changes;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const SetterCase& c) { return out << c.name; }

variant& field_of(CGameValue& value, Field field)
{
    switch (field) {
    case Field::lower: return value._lower;
    case Field::upper: return value._upper;
    // Field::value and any other value land on _value.
    default: return value._value;
    }
}

void apply(CGameValue& value, Setter setter, float argument)
{
    // The cast truncates toward zero: 2.5f becomes 2 and -3.0f stays -3. Only set_float sees the
    // fraction.
    const int whole = static_cast<int>(argument);
    switch (setter) {
    case Setter::set_int: value.SetInt(whole); break;
    case Setter::set_float: value.SetFloat(argument); break;
    case Setter::set_lower: value.SetLower(whole); break;
    case Setter::set_upper: value.SetUpper(whole); break;
    }
}

class GameValueSetter : public testing::TestWithParam<SetterCase> {};

TEST_P(GameValueSetter, ChangesOnlyWhatDiffersAndMarksItsBit)
{
    const SetterCase& c = GetParam();
    // All three variants start empty, so only the seeded field differs from its default.
    CGameValue value("v", nullptr, variant(), variant(), variant());
    field_of(value, c.field) = c.before;

    apply(value, c.setter, c.argument);

    EXPECT_EQ(field_of(value, c.field), c.after);
    // _changes is compared in full, so a setter that also marked an unrelated bit would fail.
    EXPECT_EQ(value._changes, c.changes);
}

constexpr int value_bit = CGameValue::value_changed;
constexpr int bounds_bit = CGameValue::bounds_changed;

// A zero argument leaves a stored float or int of the other type unchanged with no bit, yet fills
// an empty variant with a bit. Text "7" still becomes int 7 and counts as a change. Each case's
// name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameValueSetter,
    testing::Values(
        SetterCase{"same_int", Field::value, variant(5), Setter::set_int, 5, variant(5), 0},
        SetterCase{"new_int", Field::value, variant(5), Setter::set_int, 6, variant(6), value_bit},
        SetterCase{"empty_takes_zero", Field::value, variant(), Setter::set_int, 0, variant(0),
                   value_bit},
        SetterCase{"zero_int_kept", Field::value, variant(0), Setter::set_int, 0, variant(0), 0},
        SetterCase{"float_kept_by_int_zero", Field::value, variant(2.5f), Setter::set_int, 0,
                   variant(2.5f), 0},
        SetterCase{"float_becomes_int", Field::value, variant(2.5f), Setter::set_int, 3,
                   variant(3), value_bit},
        SetterCase{"int_kept_by_float_zero", Field::value, variant(4), Setter::set_float, 0.0f,
                   variant(4), 0},
        SetterCase{"same_float", Field::value, variant(2.5f), Setter::set_float, 2.5f,
                   variant(2.5f), 0},
        SetterCase{"new_float", Field::value, variant(2.5f), Setter::set_float, 0.75f,
                   variant(0.75f), value_bit},
        SetterCase{"empty_takes_float_zero", Field::value, variant(), Setter::set_float, 0.0f,
                   variant(0.0f), value_bit},
        SetterCase{"text_becomes_int", Field::value, variant("7"), Setter::set_int, 7,
                   variant(7), value_bit},
        SetterCase{"same_upper", Field::upper, variant(10), Setter::set_upper, 10, variant(10),
                   0},
        SetterCase{"new_upper", Field::upper, variant(10), Setter::set_upper, 12, variant(12),
                   bounds_bit},
        SetterCase{"empty_lower_takes_zero", Field::lower, variant(), Setter::set_lower, 0,
                   variant(0), bounds_bit},
        SetterCase{"float_lower_becomes_int", Field::lower, variant(1.5f), Setter::set_lower, -3,
                   variant(-3), bounds_bit}),
    [](const testing::TestParamInfo<SetterCase>& info) { return std::string(info.param.name); });

// A value of 9 above the upper bound of 5, then an upper bound of 2 below the value, are both
// stored as given. Each marks its own bit.
TEST(GameValue, NothingIsClampedToTheBounds)
{
    CGameValue value("GV_LIVES", nullptr, variant(3), variant(0), variant(5));
    value.SetInt(9);
    value.SetUpper(2);
    EXPECT_EQ(value._value, variant(9));
    EXPECT_EQ(value._upper, variant(2));
    EXPECT_EQ(value._changes, CGameValue::value_changed | CGameValue::bounds_changed);
}

} // namespace
