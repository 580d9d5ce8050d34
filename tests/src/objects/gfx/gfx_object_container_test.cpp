/*
 * Tests that a CGfxObjectContainer hands its position, angle, transparency, scale and effects on
 * to children added through the fixture's AddChild, each a CRecordingObject with a 100 x 40 base
 * size. The tests read back the child's combined values and its recorded hooks, updates and
 * renders. They also check cloning, unlinking when the container goes away, and a child that edits
 * the container's list from inside Update. Each test gets a fresh container from the fixture.
 */
#include "objects/gfx_object_container.h"

#include "test_gfx_objects.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace ovra;

namespace {

struct ContainerFixture : testing::Test {
    boost::shared_ptr<CGfxObjectContainer> container = boost::make_shared<CGfxObjectContainer>();
    // Each call adds a new child, so a test that calls it in a loop keeps the earlier children in
    // the same container.
    boost::shared_ptr<CRecordingObject> AddChild(float x, float y)
    {
        auto child = boost::make_shared<CRecordingObject>(x, y);
        child->SetBaseSize(100, 40, true);
        container->AddChild(child);
        return child;
    }
};

TEST_F(ContainerFixture, ChildrenFollowPositionAngleAndTransparency)
{
    auto child = AddChild(5, 5);
    // The container's values are added to the child's base: position (10,20) plus (5,5) gives
    // (15,25), angle 30 plus 15 gives 45, and transparency 0.25 plus 0.5 gives 0.75.
    container->SetPosition(10, 20);
    EXPECT_EQ(child->GetPosition(), core::point(15, 25));
    container->SetAngle(30);
    child->SetAngle(15);
    EXPECT_FLOAT_EQ(child->GetAngle(), 45);
    container->SetTransparency(0.25f);
    child->SetTransparency(0.5f);
    EXPECT_FLOAT_EQ(child->GetTransparency(), 0.75f);
    // The child's own values stay its base.
    EXPECT_EQ(child->GetTransformState()->_position._base, core::point(5, 5));
}

TEST_F(ContainerFixture, SignedScalesOfParentAndChildAdd)
{
    struct Case {
        float parent, child, size_x;
    };
    // Signed scales add, and a sum s gives the factor 1 + s when s is at least 0 and 1 / (1 - s)
    // below it: a sum of 2 makes the width 100 into 300, -2 into 100 / 3, -1 into 50. The height
    // keeps the 100 x 40 ratio.
    for (const Case& c : {Case{1, -1, 100}, Case{1, 1, 300}, Case{-1, -1, 100.0f / 3},
                          Case{0, -1, 50}}) {
        auto child = AddChild(0, 0);
        child->SetScale(c.child, c.child);
        container->SetScale(c.parent, c.parent);
        EXPECT_FLOAT_EQ(child->GetScale().x, c.parent + c.child);
        EXPECT_FLOAT_EQ(child->GetSize().x, c.size_x);
        EXPECT_FLOAT_EQ(child->GetSize().y, c.size_x * 0.4f);
    }
}

TEST_F(ContainerFixture, LayersScaleAboutTheOrigin)
{
    container->SetScaleAboutOrigin(true);
    auto child = AddChild(150, 100);
    container->SetPosition(30, 40);
    container->SetScale(1, 1);
    container->SetOrigin(100, 100);
    // (150,100) less the origin (100,100) is (50,0), doubled by the signed scale 1 to (100,0),
    // then placed at the container's (30,40), which gives (130,40).
    EXPECT_EQ(child->GetPosition(), core::point(130, 40));
}

TEST_F(ContainerFixture, FullyTransparentContainerUpdatesButDrawsNothing)
{
    auto first = AddChild(0, 0);
    auto second = AddChild(0, 0);
    container->SetTransparency(1);
    container->Update(0.25f);
    container->Render();
    // Transparency 1 turns rendering off for the whole container while Update still reaches the
    // children; back at 0, each of the two children renders once.
    EXPECT_EQ(container->GetRenderMode(), CGfxObjectContainer::RENDER_NOTHING);
    EXPECT_FLOAT_EQ(first->_updated, 0.25f);
    EXPECT_EQ(first->_renders + second->_renders, 0);
    container->SetTransparency(0);
    container->Render();
    EXPECT_EQ(first->_renders + second->_renders, 2);
}

TEST_F(ContainerFixture, ContainerEffectsReachChildrenAfterTheFrame)
{
    auto child = AddChild(0, 0);
    auto effect = boost::make_shared<CStepEffect>(nullptr, POSITION, 7);
    container->AddEffect(effect);
    effect->Start();
    container->Update(0.1f);
    // The step effect puts 7 on the container's x after one update, and the child, based at 0,
    // follows to 7 in the same frame.
    EXPECT_FLOAT_EQ(container->GetPosition().x, 7);
    EXPECT_FLOAT_EQ(child->GetPosition().x, 7);
    child->_animating = true;
    // The container reports animating as soon as one child does.
    EXPECT_TRUE(container->IsAnimating());
}

TEST_F(ContainerFixture, CloneCopiesChildrenLinkedToTheCopy)
{
    auto child = AddChild(1, 2);
    container->SetPosition(10, 0);
    const auto copy = boost::static_pointer_cast<CGfxObjectContainer>(container->Clone());
    ASSERT_EQ(copy->GetChildren().size(), 1u);
    // The copy holds its own child linked to the copy, so moving the copy to 50 puts that child at
    // 51 while the source's child stays at 11.
    EXPECT_NE(copy->GetChildren()[0], child);
    EXPECT_EQ(copy->GetChildren()[0]->GetPostEffecter(), copy.get());
    copy->SetPosition(50, 0);
    EXPECT_FLOAT_EQ(copy->GetChildren()[0]->GetPosition().x, 51);
    EXPECT_FLOAT_EQ(child->GetPosition().x, 11);
}

TEST_F(ContainerFixture, ChildOutlivingItsContainerIsUnlinked)
{
    auto child = AddChild(1, 2);
    container.reset();
    // Dropping the last owner of the container unlinks the child, whose setters then give its own
    // values with no offset.
    EXPECT_EQ(child->GetPostEffecter(), nullptr);
    child->SetPosition(3, 3);
    EXPECT_EQ(child->GetPosition(), core::point(3, 3));
}

// A child that changes its container from its own update, as an effect-end observer that adds
// the next picture does.
class CMutatingChild : public CRecordingObject {
public:
    std::function<void()> on_update;

protected:
    void OnUpdate(float dt) override
    {
        CRecordingObject::OnUpdate(dt);
        // The callback is taken out before it runs, so it fires only once even though it changes
        // the container again.
        if (on_update)
            std::exchange(on_update, nullptr)();
    }
};

TEST_F(ContainerFixture, ChildrenAddingAndRemovingSiblingsDuringTheUpdateAreSafe)
{
    auto first = AddChild(0, 0);
    auto actor = boost::make_shared<CMutatingChild>();
    container->AddChild(actor);
    auto removed = AddChild(0, 0);
    auto last = AddChild(0, 0);
    std::vector<boost::shared_ptr<CRecordingObject>> added;
    // Four children plus 64 added, less three removed, leave 65. The sibling removed before its
    // turn is skipped, while the children added during the walk are still updated in the same
    // pass.
    actor->on_update = [&] {
        // Enough additions to move the children's storage, then removals of a sibling not yet
        // updated, of one already updated and of the actor itself.
        for (int i = 0; i < 64; ++i) {
            added.push_back(boost::make_shared<CRecordingObject>());
            container->AddChild(added.back());
        }
        container->RemoveChild(removed);
        container->RemoveChild(first);
        container->RemoveChild(actor);
    };
    container->Update(0.5f);

    EXPECT_FLOAT_EQ(first->_updated, 0.5f);
    EXPECT_FLOAT_EQ(actor->_updated, 0.5f);
    EXPECT_FLOAT_EQ(removed->_updated, 0) << "removed before its turn";
    EXPECT_FLOAT_EQ(last->_updated, 0.5f);
    for (const auto& child : added)
        ASSERT_FLOAT_EQ(child->_updated, 0.5f) << "added after the walk's position";
    EXPECT_EQ(container->GetChildren().size(), 65u);
    EXPECT_EQ(actor->GetPostEffecter(), nullptr);
    EXPECT_EQ(first->GetPostEffecter(), nullptr);
}

// A container that stands still re-applies its values to its children every frame without
// making them rebuild; a real change reaches them once.
TEST_F(ContainerFixture, ChildrenHearOnlyOfRealChanges)
{
    auto child = AddChild(5, 5);
    container->SetPosition(10, 20);
    container->SetScale(1, 1);
    container->SetAngle(30);
    container->SetTransparency(0.5f);
    container->Update(0.1f);
    // The first update settles the new values; clearing the hooks there leaves only what the three
    // steady frames would cause.
    child->_hooks.clear();
    for (int frame = 0; frame < 3; ++frame)
        container->Update(0.1f);
    EXPECT_TRUE(child->_hooks.empty()) << child->_hooks.front();

    container->SetPosition(11, 20);
    container->Update(0.1f);
    EXPECT_EQ(child->_hooks, std::vector<std::string>{"position"});
    // Moving the container from 10 to 11 calls only the position hook and puts the child at (11 +
    // 5, 20 + 5).
    EXPECT_EQ(child->GetPosition(), core::point(16, 25));
}

} // namespace
