/*
 * Tests the scene lifecycle: load, start, finish, stop, unload and rebuild. TestScene appends each
 * hook's name, with the scene state number it saw, to seen, so one string checks both the order of
 * calls and the state at each. Its Load can be made to fail, and OnEnter can call a chosen member
 * to try an operation while the scene is starting. The entry parameter and result are set directly
 * to see which steps clear them.
 */
#include "gui/widget/scene.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>

namespace ovra::test {
namespace {

// A scene that records its hooks with the scene state it saw, and whose Load can fail.
class TestScene : public AScene {
public:
    TestScene() : AScene("scene") {}

    bool load_succeeds = true;
    // Called from OnEnter, to try operations while the scene is entering.
    bool (TestScene::*during_enter)() = nullptr;
    bool during_enter_result = true;
    std::string seen;

    // The comma operator records the call first, then returns load_succeeds.
    bool Load() override { return Note("load"), load_succeeds; }
    void Unload() override { Note("unload"); }
    void OnReloadBegin() override { Note("begin"); }
    void OnReloadEnd() override { Note("end"); }
    void OnEnter() override
    {
        Note("enter");
        // The result is kept so a test can see whether the operation was refused.
        if (during_enter)
            during_enter_result = (this->*during_enter)();
    }
    void OnLeave() override { Note("leave"); }
    void Render() override {}
    using AScene::FinishScene;

private:
    void Note(const char* hook)
    {
        // Entries are separated by a blank, with the state appended as a number, e.g. "load0".
        seen += (seen.empty() ? "" : " ") + std::string(hook) + std::to_string(GetSceneState());
    }
};

TEST(SceneTest, LoadEnterLeaveUnload)
{
    auto scene = boost::make_shared<TestScene>();
    EXPECT_EQ(scene->GetId(), "scene");
    EXPECT_FALSE(scene->IsVisible());
    EXPECT_EQ(scene->GetKeyboardMode(), KEYBOARD_FOCUSABLE);

    ASSERT_TRUE(scene->LoadScene());
    scene->_entry_param = 7;
    scene->_result = 4; // left from an earlier run
    // Start clears a leftover result but keeps the entry parameter.
    scene->Start();
    EXPECT_EQ(scene->GetSceneState(), SCENE_ACTIVE);
    EXPECT_EQ(scene->_result, 0);
    EXPECT_EQ(scene->_entry_param, 7);

    scene->UnloadScene(); // an active scene must be stopped first
    EXPECT_EQ(scene->GetSceneState(), SCENE_ACTIVE);

    // Stop clears the entry parameter.
    scene->Stop();
    EXPECT_EQ(scene->_entry_param, 0);
    scene->UnloadScene();
    EXPECT_EQ(scene->GetSceneState(), SCENE_NOT_LOADED);
    // The refused UnloadScene added nothing, and Start did not run Load again.
    EXPECT_EQ(scene->seen, "load0 enter2 leave4 unload1");
}

TEST(SceneTest, UpdateAsksForASwitchOnceTheSceneIsNoLongerActive)
{
    auto scene = boost::make_shared<TestScene>();
    scene->LoadScene();
    scene->ShowNow();
    // Update returns false when the scene is not active: before Start, and again once it is
    // hidden.
    EXPECT_FALSE(scene->IUpdatableUpdate(0.0f)) << "loaded but not started";
    scene->Start();
    EXPECT_TRUE(scene->IUpdatableUpdate(0.0f));
    scene->HideNow();
    EXPECT_FALSE(scene->IUpdatableUpdate(0.0f)) << "a hidden scene is not updated";
}

TEST(SceneTest, ASceneThatFinishesItselfLeavesItsResultUntilItStartsAgain)
{
    auto scene = boost::make_shared<TestScene>();
    scene->LoadScene();
    scene->ShowNow();
    scene->Start();
    EXPECT_FALSE(scene->IsFinished());

    // Sets the result and moves the scene to leaving, which Update reports by returning false.
    scene->FinishScene(3);
    EXPECT_TRUE(scene->IsFinished());
    EXPECT_EQ(scene->GetSceneState(), SCENE_LEAVING);
    EXPECT_EQ(scene->_result, 3);
    EXPECT_FALSE(scene->IUpdatableUpdate(0.0f)) << "the owner is told to switch";

    scene->Stop();
    EXPECT_EQ(scene->seen, "load0 enter2 leave4");
    // Starting again clears both the finished flag and the result.
    scene->Start();
    EXPECT_FALSE(scene->IsFinished());
    EXPECT_EQ(scene->_result, 0);
    EXPECT_TRUE(scene->IUpdatableUpdate(0.0f));
}

TEST(SceneTest, RebuildingAnActiveSceneRestartsItWithoutItsEntryParameter)
{
    auto scene = boost::make_shared<TestScene>();
    scene->LoadScene();
    scene->_entry_param = 3;
    scene->Start();
    scene->seen.clear();

    ASSERT_TRUE(scene->LoadScene());
    // A rebuild runs leave, unload, load and enter between the begin and end hooks.
    EXPECT_EQ(scene->seen, "begin3 leave4 unload1 load0 enter2 end3");
    EXPECT_EQ(scene->GetSceneState(), SCENE_ACTIVE);
    EXPECT_EQ(scene->_entry_param, 0);
}

TEST(SceneTest, AFailedLoadDuringARebuildLeavesTheSceneNotLoaded)
{
    auto scene = boost::make_shared<TestScene>();
    scene->LoadScene();
    scene->Start();
    scene->seen.clear();
    scene->load_succeeds = false;

    EXPECT_FALSE(scene->LoadScene());
    // After the failed load, neither enter nor end runs.
    EXPECT_EQ(scene->seen, "begin3 leave4 unload1 load0");
    EXPECT_EQ(scene->GetSceneState(), SCENE_NOT_LOADED);
}

TEST(SceneTest, LoadSceneWhileEnteringChangesNothing)
{
    auto scene = boost::make_shared<TestScene>();
    scene->LoadScene();
    // LoadScene is called from inside OnEnter; it returns false and records nothing.
    scene->during_enter = &TestScene::LoadScene;
    scene->seen.clear();
    scene->Start();
    EXPECT_FALSE(scene->during_enter_result);
    EXPECT_EQ(scene->seen, "enter2");
    EXPECT_EQ(scene->GetSceneState(), SCENE_ACTIVE);
}

} // namespace
} // namespace ovra::test
