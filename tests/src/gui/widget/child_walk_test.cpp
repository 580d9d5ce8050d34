#include "gui/widget/child_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ovra {
namespace {

// A backward walk (the input searches) over children "abcde"; when it reaches c the children
// take the order `reordered`, and every child is still visited exactly once.
TEST(ChildWalk, BackwardWalkAcrossANewOrderVisitsEveryChildOnce)
{
    struct Case {
        const char* reordered;
        const char* visits;
    };
    for (const Case& c : {Case{"bcdea", "edcab"}, Case{"eabcd", "edcba"}, Case{"abcde", "edcba"},
                          Case{"dcbae", "edcab"}}) {
        std::string children = "abcde";
        CChildWalk* head = nullptr;
        std::string visits;
        CChildWalk walk(head, CChildWalk::BACKWARD, static_cast<int32_t>(children.size()));
        for (int32_t at = walk.Next(); at >= 0; at = walk.Next()) {
            visits += children[static_cast<size_t>(at)];
            if (children[static_cast<size_t>(at)] != 'c')
                continue;
            std::vector<int32_t> from;
            for (char child : std::string(c.reordered))
                from.push_back(static_cast<int32_t>(children.find(child)));
            children = c.reordered;
            head->OnReordered(from);
        }
        EXPECT_EQ(visits, c.visits) << c.reordered;
    }
}

} // namespace
} // namespace ovra
