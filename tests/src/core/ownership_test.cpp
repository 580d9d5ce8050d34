/*
 * Tests three ownership tools: ref_ptr counting references on a referrable object, an intrusive
 * chain of live objects, and a singleton made by a factory whose interface is reached through an
 * accessor cell. Each test counts destructions, or checks the chain head or the cell after the
 * owners are gone, so it checks cleanup as well as use.
 */
#include "core/accessors.h"
#include "core/object_chain.h"
#include "core/ref_ptr.h"
#include "core/referrable.h"
#include "core/singleton.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ovra::core;

// Each destruction bumps the caller's counter, so a test sees whether and how often the object was
// freed; count() reads the reference count the tests check after each take and drop.
class Counted : public IReferrable, public referrable {
public:
    explicit Counted(int* destroyed) : _destroyed(destroyed) {}
    ~Counted() override { ++*_destroyed; }
    OVRA_REFERRABLE_IMPL
    int count() const { return _count; }

private:
    int* _destroyed;
};

TEST(RefPtr, TakesAndDropsOwnership)
{
    int destroyed = 0;
    {
        ref_ptr<Counted> first(new Counted(&destroyed));
        // One ref_ptr holding a new object gives a count of 1; the copy below raises it to 2.
        EXPECT_EQ(first->count(), 1);
        ref_ptr<Counted> second = first;
        EXPECT_EQ(first->count(), 2);
        second = second; // self-assignment keeps the object alive
        EXPECT_EQ(second->count(), 2);
        second = nullptr;
        EXPECT_EQ(first->count(), 1);
    }
    // Leaving the scope drops the last reference, so the object is destroyed exactly once.
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtr, ReleaseOfUntakenObjectDestroysIt)
{
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    // Release here returns 0 and destroys the object, so object must not be used after this line.
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(destroyed, 1);
}

struct Chained : object_chain<Chained> {
    int id;
    explicit Chained(int i) : id(i) {}
};

TEST(ObjectChain, WalksLiveObjectsNewestFirst)
{
    std::vector<int> seen;
    {
        Chained a(1);
        auto* b = new Chained(2);
        Chained c(3);
        delete b;
        // b was deleted before the walk, so only c and then a are visited, newest first: {3, 1}.
        Chained::for_each_in_chain([&](Chained& item) { seen.push_back(item.id); });
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 1}));
    // Once a and c leave scope, no object is left on the chain.
    EXPECT_EQ(Chained::chain_head(), nullptr);
}

class ITestPart {
public:
    virtual int Value() const = 0;
    virtual ~ITestPart() = default;
};

class ITestPartManager : public ISingleton {
public:
    virtual singleton_ref<ITestPart> GetPart() = 0;
};

class CTestPart : public ITestPart, public managed_singleton<CTestPart, ITestPartManager> {
public:
    explicit CTestPart(int value) : _value(value) {}
    int Value() const override { return _value; }
    singleton_ref<ITestPart> GetPart() override { return interface_ref<ITestPart>(this); }

private:
    int _value;
};

TEST(Singleton, FactoryFillsCellAndDestroyEmptiesIt)
{
    // Before anything fills the cell, an accessor reads as invalid and null.
    constexpr accessor<ITestPart> part{};
    EXPECT_FALSE(part.IsValid());
    EXPECT_EQ(part.get(), nullptr);

    auto holder = make_singleton<CTestPart, ITestPartManager>(42);
    ASSERT_NE(holder._ptr, nullptr);
    EXPECT_TRUE(holder.IsValid());
    // Fill stores the interface in the cell shared by every accessor<ITestPart>, which is how
    // part, made earlier, now reads 42.
    accessor<ITestPart>::Fill(holder->GetPart());
    EXPECT_TRUE(part.IsValid());
    EXPECT_EQ(part->Value(), 42);

    holder->Destroy();
    // Validity follows the singleton's alive flag, but the stored pointer stays until Clear below
    // empties the cell.
    EXPECT_FALSE(part.IsValid()) << "the alive flag follows the singleton";
    EXPECT_FALSE(singleton<CTestPart>::created);
    EXPECT_EQ(singleton<CTestPart>::instance, nullptr);
    accessor<ITestPart>::Clear();
    EXPECT_EQ(part.get(), nullptr);
}

} // namespace
