/*
 * Before start-up the store accessor is not valid and holds a null pointer.
 */
#include "core/accessors.h"
#include "kernel/store.h"

#include <gtest/gtest.h>

namespace {

TEST(StoreAccessor, IsEmptyBeforeStartUp)
{
    EXPECT_FALSE(ovra::kernel::store.IsValid());
    EXPECT_EQ(ovra::kernel::store.get(), nullptr);
}

} // namespace
