/*
 * Tests CStepRunner through a small owner whose steps append letters to calls each time they run.
 * Each case can then read back which steps ran, in what order and at which sub-step. It also
 * checks the runner's state and running flag around those calls.
 */
#include "step_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A scene's flow: steps that record their calls and chain as a real flow does.
class Flow {
public:
    CStepRunner<Flow> runner{this};
    std::string calls;

    void Waiting()
    {
        // The sub-step is recorded too. The first frame adds w0 and sets sub-step 1, and the
        // second adds w1 and finishes, so "w0w1" shows the sub-step kept between Run calls.
        calls += "w" + std::to_string(runner.GetSubStep());
        if (runner.GetSubStep() == 1) {
            runner.Finish();
            return;
        }
        runner.SetSubStep(1);
    }
    void First()
    {
        calls += "A";
        runner.Finish();
        // SetStep follows Finish here, and the second test expects Second to run within the same
        // Run, giving "AB".
        runner.SetStep(&Flow::Second);
    }
    void Second()
    {
        calls += "B";
        runner.Finish();
    }
    // SetStep without Finish: the third test expects it ignored, so nothing is recorded and the
    // runner stays running.
    void Chaining() { runner.SetStep(&Flow::Second); }
};

TEST(StepRunner, AStepRunsEachFrameUntilItFinishesAndTheStateComesBack)
{
    Flow flow;
    flow.runner.SetState(2);
    flow.runner.SetStep(&Flow::Waiting);
    EXPECT_EQ(flow.runner.GetState(), 1);
    flow.runner.SetState(5); // ignored while the step runs
    EXPECT_TRUE(flow.runner.IsCurrentStep(&Flow::Waiting));
    EXPECT_FALSE(flow.runner.IsCurrentStep(&Flow::Second));
    flow.runner.Run();
    flow.runner.Run();
    // The third Run finds Waiting finished, so calls stays "w0w1" and the state saved before
    // SetStep (2) returns, not the 5.
    flow.runner.Run();
    EXPECT_EQ(flow.calls, "w0w1");
    EXPECT_EQ(flow.runner.GetState(), 2);
    EXPECT_FALSE(flow.runner.IsCurrentStep(&Flow::Waiting));
}

TEST(StepRunner, FinishThenSetStepRunsTheNextStepInTheSameFrame)
{
    Flow flow;
    flow.runner.SetStep(&Flow::First);
    flow.runner.Run();
    EXPECT_EQ(flow.calls, "AB");
    EXPECT_FALSE(flow.runner.IsRunning());
}

TEST(StepRunner, SetStepWhileAStepRunsIsIgnored)
{
    Flow flow;
    flow.runner.SetStep(&Flow::Chaining);
    flow.runner.Run();
    flow.runner.Run();
    EXPECT_EQ(flow.calls, "");
    EXPECT_TRUE(flow.runner.IsRunning());
}

TEST(StepRunner, RunWithoutAStepDoesNothing)
{
    Flow flow;
    flow.runner.Run();
    flow.runner.SetStep(nullptr);
    flow.runner.Run();
    EXPECT_EQ(flow.calls, "");
}

} // namespace
