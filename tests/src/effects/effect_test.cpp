/*
 * Checks the AEffect life cycle on recording test objects: AddEffect, Start, Stop, Pause, Resume,
 * Finish, RequestStop and RemoveFromTarget, and the activity reports a target gets.
 * CActivityTarget logs each OnEffectActivity call before passing it on. CSlideEffect writes a base
 * x in Apply and stops itself at its one-second end. Together they let the tests follow how a stop
 * from inside Apply, a requested stop and Finish play out through the target's Update. The last
 * test checks that ASpecEffect shows its target only while that target has the wanted type.
 */
#include "effects/effect.h"

#include "test_gfx_objects.h"

#include <gtest/gtest.h>

using namespace ovra;

namespace {

// Counts the activity reports of its effects.
class CActivityTarget : public CRecordingObject {
public:
    void OnEffectActivity(bool was_active, bool is_active, int mask) override
    {
        // Logged before the base call, so the list keeps the order of the calls.
        _reports.push_back({was_active, is_active, mask});
        CRecordingObject::OnEffectActivity(was_active, is_active, mask);
    }
    struct Report {
        bool was, is;
        int mask;
        // The defaulted comparison lets whole report lists go into EXPECT_EQ.
        bool operator==(const Report&) const = default;
    };
    std::vector<Report> _reports;
};

TEST(Effect, StartWithoutATargetDoesNothing)
{
    CStepEffect effect;
    effect.Start();
    EXPECT_FALSE(effect.IsActive());
    // With no target, Start neither activates nor resets the effect.
    EXPECT_TRUE(effect._resets.empty());
}

TEST(Effect, StartStopAndRestartReportTheirActivity)
{
    CActivityTarget target;
    auto effect = boost::make_shared<CStepEffect>();
    target.AddEffect(effect);
    // Stopping an effect that is not running reports nothing.
    effect->Stop();
    EXPECT_TRUE(target._reports.empty());
    effect->Start();
    // A second Start while running still reports, as active to active, and resets again, hence two
    // resets.
    effect->Start();
    effect->Stop();
    using R = CActivityTarget::Report;
    EXPECT_EQ(target._reports,
              (std::vector<R>{{false, true, 255}, {true, true, 255}, {true, false, 255}}));
    EXPECT_EQ(effect->_resets, (std::vector<int>{0, 0}));
    EXPECT_FALSE(target.IsBusy());
}

TEST(Effect, PausedEffectAppliesAZeroStep)
{
    CRecordingObject target;
    auto effect = boost::make_shared<CStepEffect>();
    target.AddEffect(effect);
    effect->Start();
    // Drops what Start recorded so only the three updates count.
    effect->_steps.clear();
    target.Update(0.5f);
    effect->Pause();
    // Paused, the effect is still applied but with a step of 0, the second entry.
    target.Update(0.5f);
    effect->Resume();
    effect->Stop();
    target.Update(0.5f);
    // Stopped, it writes nothing.
    EXPECT_EQ(effect->_steps, (std::vector<float>{0.5f, 0.0f}));
}

TEST(Effect, DetachStopsARunningEffectAndClearsItsTarget)
{
    CActivityTarget target;
    auto effect = boost::make_shared<CStepEffect>();
    target.AddEffect(effect);
    effect->Start();
    // Detaching a running effect stops it first, giving the final active-to-inactive report.
    effect->RemoveFromTarget();
    EXPECT_EQ(target._reports.back(), (CActivityTarget::Report{true, false, 255}));
    EXPECT_EQ(effect->GetTarget(), nullptr);
    EXPECT_EQ(effect->GetSlot(), -1);
    EXPECT_FALSE(effect->IsActive());
    EXPECT_EQ(target.GetEffectCount(), 0);
}

// Moves its target's base x from 0 to 100 over one second, then stops itself unless it loops
// and no stop was requested.
class CSlideEffect : public AEffect {
public:
    explicit CSlideEffect(bool loop = false) : AEffect(nullptr), _loop(loop) {}
    // 0 rewinds to the start; any other value sets the end time of one second.
    void Reset(int where) override { _time = where == 0 ? 0.0f : 1.0f; }
    boost::shared_ptr<AEffect> Clone() const override { return {}; }

protected:
    void Apply(float dt, int mask, STransformState& state) override
    {
        _time += dt;
        // Looping keeps the overshoot: 1.5 s becomes 0.5.
        if (_time > 1.0f && _loop && !IsStopRequested()) {
            _time -= 1.0f;
        } else if (_time > 1.0f) {
            _time = 1.0f;
            // Before writing: stopping makes the target recombine, which clears this frame's
            // change bits.
            Stop();
        }
        // Writes only if the mask asks for position, and flags POSITION as changed this step.
        if (mask & POSITION) {
            state._position._base.x = 100.0f * _time;
            state._changes |= POSITION;
        }
    }

private:
    bool _loop;
    float _time = 0.0f;
};

TEST(Effect, FinishShowsTheEndValuesAtOnceAndTheEffectEndsAtItsNextStep)
{
    CRecordingObject target;
    auto effect = boost::make_shared<CSlideEffect>();
    target.AddEffect(effect);
    // Finish on an effect that is not running leaves x at 0.
    effect->Finish(); // not running: nothing
    EXPECT_EQ(target.GetX(), 0.0f);

    effect->Start();
    target.Update(0.25f);
    EXPECT_FLOAT_EQ(target.GetX(), 25.0f);
    effect->Finish();
    EXPECT_FLOAT_EQ(target.GetX(), 100.0f);
    // The end values are shown, but the effect runs until its next step stops it.
    EXPECT_TRUE(target.IsBusy());

    target.Update(0.1f);
    EXPECT_FLOAT_EQ(target.GetX(), 100.0f);
    EXPECT_FALSE(effect->IsActive());
    EXPECT_FALSE(target.IsBusy());
}

TEST(Effect, ARequestedStopEndsALoopAtItsNextEndAndStartClearsIt)
{
    CRecordingObject target;
    auto effect = boost::make_shared<CSlideEffect>(true);
    target.AddEffect(effect);
    effect->Start();
    // 1.5 s passes the end; with looping on, the time wraps to 0.5 and the effect runs on.
    target.Update(1.5f);
    EXPECT_TRUE(effect->IsActive()) << "a loop goes on past its end";

    effect->RequestStop();
    EXPECT_TRUE(effect->IsStopRequested());
    // 0.5 + 0.25 = 0.75, still short of the end.
    target.Update(0.25f);
    EXPECT_TRUE(effect->IsActive()) << "stops at the end, not at once";
    // 0.75 + 0.5 = 1.25 passes the end; with a stop requested, Apply clamps to 1, writes x = 100
    // and stops.
    target.Update(0.5f);
    EXPECT_FALSE(effect->IsActive());
    EXPECT_FLOAT_EQ(target.GetX(), 100.0f);
    EXPECT_FALSE(effect->IsStopRequested()) << "Stop clears the request";

    effect->RequestStop();
    // Start clears a pending request.
    effect->Start();
    EXPECT_FALSE(effect->IsStopRequested());
}

// A spec effect sees its target only when it is of the wanted kind.
class CRecordingOnlyEffect : public ASpecEffect<CRecordingObject> {
public:
    using ASpecEffect::ASpecEffect;
    using ASpecEffect::GetSpecific;
    void Reset(int) override {}
    boost::shared_ptr<AEffect> Clone() const override { return {}; }

protected:
    void Apply(float, int, STransformState&) override {}
};

class COtherObject : public AGfxObject {
public:
    // A target of another kind; its hooks do nothing.
    COtherObject() : AGfxObject(0, 0, 0, 0, 0, 0, nullptr) {}
    bool IsAnimating() override { return false; }
    boost::shared_ptr<AGfxObject> Clone() override { return {}; }

protected:
    void OnUpdate(float) override {}
    void OnRender() override {}
};

TEST(Effect, SpecificTargetFollowsAttachment)
{
    CRecordingObject wanted;
    COtherObject other;
    // Built with a COtherObject, which is not a CRecordingObject, so no specific target shows.
    auto effect = boost::make_shared<CRecordingOnlyEffect>(&other);
    EXPECT_EQ(effect->GetSpecific(), nullptr);
    wanted.AddEffect(effect);
    EXPECT_EQ(effect->GetSpecific(), &wanted);
    // Adding the effect to another object moves it there, and the specific target follows to null.
    other.AddEffect(effect);
    EXPECT_EQ(effect->GetSpecific(), nullptr);
    effect->RemoveFromTarget();
    EXPECT_EQ(effect->GetSpecific(), nullptr);
}

} // namespace
