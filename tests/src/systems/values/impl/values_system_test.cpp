/*
 * Tests of the values system through the IValues accessor. The fixture creates the provider and
 * registers it in engine::values for each test. The tests cover creation, lookup, string reads,
 * error reporting, and per-frame getter refresh driven by a SteppedLoop. A value's getter runs on
 * the first GetFrameChanges of each new frame after the one it was created in, and that frame's
 * change bits start fresh there. Static counters and a global report list carry results out of
 * callbacks, so tests reset what they read.
 */
#include "engine/values.h"

#include "core/accessors.h"
#include "core/report.h"
#include "stepped_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ovra::CGameValue;
using ovra::core::variant;

class ValuesSystem : public testing::Test {
protected:
    void SetUp() override
    {
        _holder = ovra::engine_impl::CreateValuesSystem();
        ASSERT_TRUE(_holder.IsValid());
        // Registering the provider's IValues makes engine::values, and so values(), resolve to it.
        ovra::core::accessor<ovra::IValues>::Fill(_holder->GetValues());
        // getter_calls is static and shared by all tests, so it is zeroed for each one.
        getter_calls = 0;
    }
    void TearDown() override
    {
        // The accessor is cleared before Destroy so no pointer to the destroyed system stays
        // reachable.
        ovra::core::accessor<ovra::IValues>::Clear();
        _holder->Destroy();
    }

    static ovra::IValues& values() { return *ovra::engine::values.get(); }

    // Counts its calls and, like the game's counters, copies its owner's number in.
    static void counting_getter(CGameValue& value)
    {
        ++getter_calls;
        value.SetInt(owner_number);
    }
    static inline int getter_calls = 0;
    static inline int owner_number = 0;

    SteppedLoop _loop;

private:
    ovra::core::singleton_ref<ovra::engine_impl::IValuesProvider> _holder;
};

TEST_F(ValuesSystem, CreatesEachNameOnceAndKeepsTheFirstValue)
{
    EXPECT_TRUE(values().CreateValue("GV_LEVEL", variant(5)));
    EXPECT_FALSE(values().CreateValue("GV_LEVEL", variant(7)));
    // A bounded create of an existing name also fails and keeps the first value.
    EXPECT_FALSE(values().CreateBoundedValue("GV_LEVEL", nullptr, variant(9), variant(1),
                                             variant(2)));
    // An empty name is refused.
    EXPECT_FALSE(values().CreateValue("", variant(1)));

    CGameValue* level = values().GetValue("GV_LEVEL");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->_name, "GV_LEVEL");
    EXPECT_EQ(level->_value, variant(5));
    // A plain value's bounds come out as int 0, not as empty variants.
    EXPECT_EQ(level->_lower, variant(0));
    EXPECT_EQ(level->_upper, variant(0));
    EXPECT_EQ(level->_state, 0);
    EXPECT_EQ(level->_changes, 0);
    EXPECT_EQ(values().FindValue("GV_LEVEL"), level);
}

TEST_F(ValuesSystem, NamesAreCaseSensitive)
{
    ASSERT_TRUE(values().CreateValue("GV_LIVES", variant(3)));
    EXPECT_EQ(values().FindValue("gv_lives"), nullptr);
    EXPECT_TRUE(values().CreateValue("gv_lives", variant(4)));
    EXPECT_EQ(values().GetValue("gv_lives")->_value, variant(4));
    EXPECT_EQ(values().GetValue("GV_LIVES")->_value, variant(3));
}

TEST_F(ValuesSystem, BoundedValueKeepsItsContents)
{
    ASSERT_TRUE(values().CreateBoundedValue("GV_RESOURCE_1", &counting_getter, variant(2.5f),
                                            variant(-1), variant("top")));
    const CGameValue* value = values().FindValue("GV_RESOURCE_1");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->_value, variant(2.5f));
    EXPECT_EQ(value->_lower, variant(-1));
    EXPECT_EQ(value->_upper, variant("top"));
    EXPECT_EQ(value->_getter, &counting_getter);
    EXPECT_EQ(getter_calls, 0) << "creation does not refresh";
}

TEST_F(ValuesSystem, GetValueOfUncreatedNameIsACrush)
{
    // GetValue throws crush_exception for an unknown name, while FindValue is the quiet lookup
    // that gives null.
    try {
        values().GetValue("nope");
        FAIL() << "GetValue returned for a missing name";
    } catch (const ovra::core::crush_exception& crush) {
        EXPECT_STREQ(crush.what(), "Try to obtain uncreated game value nope.");
    }
    EXPECT_EQ(values().FindValue("nope"), nullptr);
}

struct seen_report {
    int kind;
    std::string text;
};
std::vector<seen_report> g_reports;

// Keeps the kind and text of each report. The 0 it returns goes back to the reporting code.
int record_report(int kind, bool, const char*, unsigned, const char* text)
{
    g_reports.push_back({kind, text});
    return 0;
}

TEST_F(ValuesSystem, TryGetValueOfUncreatedNameIsALoggedErrorAndNull)
{
    g_reports.clear();
    // The callback is removed before the assertions, so reports from later code cannot land in
    // g_reports.
    ovra::core::set_report_callback(record_report);
    CGameValue* missing = values().TryGetValue("nope");
    ASSERT_TRUE(values().CreateValue("GV_LEVEL", variant(2)));
    CGameValue* level = values().TryGetValue("GV_LEVEL");
    ovra::core::set_report_callback(nullptr);

    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(level, values().FindValue("GV_LEVEL"));
    ASSERT_EQ(g_reports.size(), 1u) << "only the missing name is reported";
    EXPECT_EQ(g_reports[0].kind, ovra::core::report_error);
    EXPECT_EQ(g_reports[0].text, "Try to obtain uncreated game value nope.");
}

TEST_F(ValuesSystem, GetStringGivesTheValueTextOrTheDefault)
{
    ASSERT_TRUE(values().CreateValue("debug_start_level", variant(12)));
    ASSERT_TRUE(values().CreateValue("player", variant("Ann")));
    EXPECT_EQ(values().GetString("debug_start_level", "x"), "12");
    EXPECT_EQ(values().GetString("player", "x"), "Ann");
    // An unknown name gives back the supplied default.
    EXPECT_EQ(values().GetString("absent", "fallback"), "fallback");
}

TEST_F(ValuesSystem, GetterRunsOnFirstRequestOfEachFrameOnly)
{
    ASSERT_TRUE(values().CreateBoundedValue("GV_LEVEL_TIME", &counting_getter, variant(0),
                                            variant(0), variant(100)));
    CGameValue* value = values().GetValue("GV_LEVEL_TIME");

    // Still frame 0, the frame the value was created in: no refresh.
    owner_number = 4;
    // A read in the creation frame does not call the getter, even though owner_number has changed.
    EXPECT_EQ(value->GetFrameChanges(), 0);
    EXPECT_EQ(getter_calls, 0);

    _loop.NextFrame();
    // The first read of frame 1 runs the getter, which writes 4 over 0 and so sets value_changed.
    EXPECT_EQ(value->GetFrameChanges(), CGameValue::value_changed);
    EXPECT_EQ(value->_value, variant(4));
    EXPECT_EQ(getter_calls, 1);

    // Same frame: no second refresh, but a change made since then shows.
    value->SetUpper(50);
    // Bits set after the frame's first read add to those already gathered.
    EXPECT_EQ(value->GetFrameChanges(), CGameValue::value_changed | CGameValue::bounds_changed);
    EXPECT_EQ(getter_calls, 1);

    // Next frame, owner unchanged: bits cleared, getter sets nothing.
    _loop.NextFrame();
    EXPECT_EQ(value->GetFrameChanges(), 0);
    // The getter runs again but writes 4 over 4, so no bit is set.
    EXPECT_EQ(getter_calls, 2);
}

TEST_F(ValuesSystem, ChangeMadeBeforeTheFramesFirstRequestIsCleared)
{
    ASSERT_TRUE(values().CreateValue("GV_LIVES", variant(3)));
    CGameValue* lives = values().GetValue("GV_LIVES");
    _loop.NextFrame();
    lives->SetInt(2);
    // SetInt before the frame's first read sets a bit that this first read then clears, while the
    // value stays 2.
    EXPECT_EQ(lives->GetFrameChanges(), 0);
    EXPECT_EQ(lives->_value, variant(2));
}

TEST_F(ValuesSystem, GetterMaySetTheStateBit)
{
    auto state_getter = [](CGameValue& value) {
        value._state = 7;
        // A getter may set bits itself; state_changed survives because the bits are cleared before
        // the getter runs.
        value._changes |= CGameValue::state_changed;
    };
    ASSERT_TRUE(values().CreateBoundedValue("GV_BNS_HAMMER", state_getter, variant(0),
                                            variant(0), variant(1)));
    CGameValue* hammer = values().GetValue("GV_BNS_HAMMER");
    _loop.NextFrame();
    EXPECT_EQ(hammer->GetFrameChanges(), CGameValue::state_changed);
    EXPECT_EQ(hammer->_state, 7);
}

} // namespace
