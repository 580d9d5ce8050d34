#include "engine/runnable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A runnable that records which step reached it, so each face can be shown to dispatch
// through its own base pointer.
class RecordingRunnable : public ovra::IRunnable {
public:
    std::string seen;

    void ProcessInput(float) override { seen += "input "; }
    bool Update(float dt) override
    {
        seen += "update ";
        return dt >= 0.0f;
    }
    void Render() override { seen += "render "; }
    void Start() override { seen += "start "; }
    void Stop() override { seen += "stop "; }
    bool OnActivate() override { return true; }
    bool OnDeactivate() override { return true; }
    bool OnClose() override { return false; }
    bool OnDeviceReset() override { return true; }
};

TEST(RunnableTest, EachFaceReachesTheImplementer)
{
    auto runnable = std::make_unique<RecordingRunnable>();
    ovra::IInputable& inputable = *runnable;
    ovra::IUpdatable& updatable = *runnable;
    ovra::IRenderable& renderable = *runnable;
    inputable.ProcessInput(0.1f);
    EXPECT_TRUE(updatable.Update(0.1f));
    EXPECT_FALSE(updatable.Update(-1.0f));
    renderable.Render();
    EXPECT_EQ(runnable->seen, "input update update render ");

    // Destroying through a face must run the implementer's destructor (checked by ASan).
    std::unique_ptr<ovra::IUpdatable> owned = std::make_unique<RecordingRunnable>();
    owned.reset();
}

} // namespace
