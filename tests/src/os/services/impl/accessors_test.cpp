#include "core/accessors.h"
#include "os/os_services.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

static_assert(std::is_abstract_v<ovra::IOsIo> && std::is_abstract_v<ovra::IOsRun> &&
              std::is_abstract_v<ovra::IOsSys> && std::is_abstract_v<ovra::IOsMouse>);
static_assert(std::has_virtual_destructor_v<ovra::IOsKeyboard>);

// Before start-up the OS cells refer to nothing: IsValid is false and -> gives null.
TEST(OsAccessors, AreEmptyBeforeStartUp)
{
    EXPECT_FALSE(ovra::os::io.IsValid());
    EXPECT_EQ(ovra::os::io.get(), nullptr);
    EXPECT_FALSE(ovra::os::run.IsValid());
    EXPECT_FALSE(ovra::os::sys.IsValid());
    EXPECT_FALSE(ovra::os::mouse.IsValid());
    EXPECT_FALSE(ovra::os::keyboard.IsValid());
}

} // namespace
