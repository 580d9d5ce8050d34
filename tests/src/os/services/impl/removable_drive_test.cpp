/*
 * Tests how a path is traced to the device it lives on. find_mount_source reads text in mountinfo
 * form, and is_removable_block_device reads a sysfs-like tree under a root it is given, built here
 * in a temporary folder. Neither needs the real system. Only the last test asks about real paths.
 */
#include "scoped_temp_folder.h"

#include "os/services/impl/removable_drive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using ovra::os_impl::find_mount_source;
using ovra::os_impl::is_removable_block_device;

// The mount point is the fifth field, with a space written as \040. The source comes after the
// lone dash, so the optional fields before it, such as shared: and master:, vary in number. The
// last line has too few fields and must not disturb the others.
const char* const mountinfo =
    "25 1 253:1 / / rw,relatime shared:1 - ext4 /dev/vda1 rw\n"
    "30 25 0:26 / /home rw - ext4 /dev/sda2 rw\n"
    "41 25 8:17 / /media/me/My\\040Stick rw,nosuid shared:7 master:2 - vfat /dev/sdb1 rw\n"
    "42 25 0:40 / /media/me/My rw - tmpfs tmpfs rw\n"
    "bad line\n";

// The deepest mount that holds the path as whole folders wins. /homework is not under /home, so it
// falls to the root mount. /media/me/My/x goes to the tmpfs and not to the stick whose name merely
// begins the same way. Empty text gives an empty source.
TEST(MountSource, IsTheDeepestMountHoldingThePath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin", "/dev/vda1"},
        {"/home", "/dev/sda2"},
        {"/home/me/game", "/dev/sda2"},
        {"/homework", "/dev/vda1"},
        {"/media/me/My Stick/game", "/dev/sdb1"},
        {"/media/me/My/x", "tmpfs"},
    };
    for (const auto& [path, source] : cases)
        EXPECT_EQ(find_mount_source(mountinfo, path), source) << path;
    EXPECT_EQ(find_mount_source("", "/x"), "");
}

// A fake sysfs: sdb is a removable disk with the partition sdb1, sda a fixed one.
class FakeSysfs : public ::testing::Test {
protected:
    void SetUp() override
    {
        disk("sdb", "1\n");
        disk("sda", "0\n");
    }
    // Makes devices/<name> with a removable flag and a partition folder marked by a partition
    // file, and links both into class/block. A partition therefore reaches its disk's flag only
    // through the folder above it.
    void disk(const std::string& name, const char* removable)
    {
        const fs::path device = fs::path(_root.path()) / "devices" / name;
        fs::create_directories(device / (name + "1"));
        std::ofstream(device / "removable") << removable;
        std::ofstream(device / (name + "1") / "partition") << "1\n";
        fs::create_directories(fs::path(_root.path()) / "class/block");
        fs::create_directory_symlink(device, fs::path(_root.path()) / "class/block" / name);
        fs::create_directory_symlink(device / (name + "1"),
                                     fs::path(_root.path()) / "class/block" / (name + "1"));
    }
    scoped_temp_folder _root;
};

TEST_F(FakeSysfs, PartitionsAnswerForTheirDisk)
{
    // sdb1 answers with its disk's flag. sdz1 has no entry, and tmpfs or an empty source is no
    // block device, so all three give false.
    const std::pair<const char*, bool> cases[] = {
        {"/dev/sdb1", true}, {"/dev/sdb", true}, {"/dev/sda1", false},
        {"/dev/sdz1", false}, {"tmpfs", false}, {"", false},
    };
    for (const auto& [source, removable] : cases)
        EXPECT_EQ(is_removable_block_device(_root.path(), source), removable) << source;
}

TEST(RemovableDrive, SystemFoldersAreNotRemovable)
{
    // A system folder and a path that does not exist both give false rather than failing.
    EXPECT_FALSE(ovra::os_impl::is_on_removable_drive("/proc"));
    EXPECT_FALSE(ovra::os_impl::is_on_removable_drive("/no/such/path"));
}

} // namespace
