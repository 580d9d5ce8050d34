/*
 * Checks depot_provider's ownership: Create makes and holds an object, Get returns it, and
 * Destroy, a second Create or the holder's own destruction frees it.
 */
#include "utils/depot_provider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each destroyed Depot appends its name here, so the tests see what was freed and in what order.
std::vector<std::string> freed;

struct Depot {
    explicit Depot(std::string name) : _name(std::move(name)) {}
    ~Depot() { freed.push_back(_name); }
    std::string _name;
};

TEST(DepotProvider, HoldsFromCreateToDestroyAndDestroyTwiceIsHarmless)
{
    freed.clear();
    ovra::depot_provider<Depot> holder;
    EXPECT_EQ(holder.Get(), nullptr);
    Depot* made = holder.Create("common");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(holder.Get(), made);
    holder.Destroy();
    // The second Destroy finds nothing held and frees nothing more.
    holder.Destroy();
    EXPECT_EQ(holder.Get(), nullptr);
    EXPECT_EQ(freed, std::vector<std::string>{"common"});
}

TEST(DepotProvider, ASecondCreateFreesTheFirstObjectAndTheHolderFreesTheLast)
{
    freed.clear();
    {
        ovra::depot_provider<Depot> holder;
        holder.Create("first");
        // The first object is freed when the second is created, not later.
        holder.Create("second");
        EXPECT_EQ(freed, std::vector<std::string>{"first"});
        EXPECT_EQ(holder.Get()->_name, "second");
    }
    EXPECT_EQ(freed, (std::vector<std::string>{"first", "second"}));
}

} // namespace
