/*
 * Tests the run and sys services. RunTest puts the stand_in_opener script first on PATH, so Open
 * and OpenW can be checked by the record it writes, including what a started program inherits from
 * the game. The plain fixture covers the message box without a display, local time and mouse
 * speed.
 */
#include "os_services_fixture.h"
#include "scoped_temp_folder.h"
#include "stand_in_opener.h"

#include "os/services/impl/message_box.h"

#include <chrono>
#include <csignal>
#include <sstream>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// The real opener with a stand-in "xdg-open" first on PATH.
class RunTest : public OsServicesTest {
protected:
    // The file the script writes and its content as read back. The first line holds the argument
    // count and each following line one argument.
    std::string record() const { return _opener.record_path(); }
    std::string recorded() const { return _opener.recorded(); }

    stand_in_opener _opener;
};

TEST_F(RunTest, OpenHandsAWebAddressOverAsOneArgument)
{
    // The space, semicolon, ampersand and $(...) would be split or run by any shell in between.
    // The record must show one argument with the text unchanged.
    const char* address = "https://example.com/a b;touch x&y=$(id)";
    ASSERT_TRUE(ovra::os::run->Open(address));
    EXPECT_EQ(recorded(), std::string("1\n") + address + "\n");
}

TEST_F(RunTest, OpenRefusesAnythingButWebAddresses)
{
    for (const char* target : {"", "file:///etc/passwd", "ftp://example.com", "--help",
                               "/usr/bin/xterm", "http://", "javascript:alert(1)"}) {
        EXPECT_FALSE(ovra::os::run->Open(target)) << target;
    }
    EXPECT_FALSE(ovra::os::run->Open(nullptr));
    // The wait gives an opener that was started by mistake time to write its record before the
    // test checks that no record exists.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(record()));
}

TEST_F(RunTest, OpenWOpensExistingFoldersOnly)
{
    scoped_temp_folder target;
    fs::create_directory(target / "sub");
    // The backslash counts as a separator, and the folder is handed over in canonical form.
    std::string with_backslash = target.path() + "\\sub";
    ASSERT_TRUE(ovra::os::run->OpenW(with_backslash.c_str()));
    EXPECT_EQ(recorded(), "1\n" + fs::canonical(target / "sub").string() + "\n");

    std::ofstream(target / "file") << "x";
    // A missing path, a file and an empty string are refused, because only existing folders are
    // opened.
    for (const std::string& refused : {target / "missing", target / "file", std::string()})
        EXPECT_FALSE(ovra::os::run->OpenW(refused.c_str())) << refused;
}

// Neither the files we open nor one a library left open without close-on-exec reach a program
// the opener starts.
TEST_F(RunTest, TheStartedProgramInheritsNoOpenFile)
{
    scoped_temp_folder data;
    FILE* held = ovra::os::io->OpenFile((data / "held.txt").c_str(), "wt");
    ASSERT_NE(held, nullptr);
    // OpenFile sets close-on-exec itself. The plain open below does not, so keeping that
    // descriptor from the child is left to the opener.
    EXPECT_NE(fcntl(fileno(held), F_GETFD) & FD_CLOEXEC, 0);
    const int plain = open((data / "plain.txt").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(plain, 0);

    // This stand-in lists the files behind its descriptors.
    const std::string script = _opener.script_path();
    // The list goes to a .tmp file and is then moved, so the record only ever appears whole.
    std::ofstream(script) << "#!/bin/sh\nfor fd in /proc/$$/fd/*; do readlink \"$fd\"; done > \""
                          << record() << ".tmp\"\nmv \"" << record() << ".tmp\" \"" << record()
                          << "\"\n";
    chmod(script.c_str(), 0755);
    ASSERT_TRUE(ovra::os::run->Open("https://example.com"));
    const std::string listed = recorded();
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(listed.find("held.txt"), std::string::npos) << listed;
    EXPECT_EQ(listed.find("plain.txt"), std::string::npos) << listed;
    close(plain);
    ovra::os::io->CloseFile(held);
}

// The game ignores SIGPIPE for itself; a program it starts meets a closed pipe as usual.
TEST_F(RunTest, TheStartedProgramHasSigpipeAtItsDefault)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    // SIGPIPE is ignored here as in the game. The old action is restored before the assertion on
    // the result, so a failing test cannot leave it changed.
    ASSERT_EQ(sigaction(SIGPIPE, &ignore, &before), 0);
    const std::string script = _opener.script_path();
    std::ofstream(script) << "#!/bin/sh\ngrep SigIgn /proc/$$/status > \"" << record()
                          << ".tmp\"\nmv \"" << record() << ".tmp\" \"" << record() << "\"\n";
    chmod(script.c_str(), 0755);
    const bool opened = ovra::os::run->Open("https://example.com");
    sigaction(SIGPIPE, &before, nullptr);
    ASSERT_TRUE(opened);
    const std::string listed = recorded();
    std::istringstream fields(listed);
    std::string name;
    unsigned long long ignored = 0;
    ASSERT_TRUE(fields >> name >> std::hex >> ignored) << listed;
    // The SigIgn line is a hex mask in which bit signal minus 1 is set for each ignored signal.
    // The bit for SIGPIPE must be clear.
    EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << listed;
}

TEST_F(OsServicesTest, HeadlessMessageBoxReturnsAtOnce)
{
    {
        scoped_env headless("OVRA_HEADLESS", "1");
        EXPECT_TRUE(ovra::os_impl::is_headless());
        // OVRA_HEADLESS forces headless mode, and ShowMessage then returns 0 without waiting.
        EXPECT_EQ(ovra::os::sys->ShowMessage(2, "text", "Crush"), 0);
    }
    scoped_env not_forced("OVRA_HEADLESS", nullptr);
    scoped_env no_x("DISPLAY", nullptr);
    scoped_env no_wayland("WAYLAND_DISPLAY", nullptr);
    // With none of the three variables set, the system also counts as headless, and even null text
    // gives 0.
    EXPECT_TRUE(ovra::os_impl::is_headless());
    EXPECT_EQ(ovra::os::sys->ShowMessage(0, nullptr, nullptr), 0);
}

TEST_F(OsServicesTest, LocalTimeIsAPlausibleDate)
{
    ovra::SLocalTime now;
    ovra::os::sys->GetLocalTime(&now);
    EXPECT_GE(now.year, 2024);
    EXPECT_TRUE(now.month >= 1 && now.month <= 12);
    EXPECT_TRUE(now.day >= 1 && now.day <= 31);
    // Day of the week counts from 0, so 6 is the highest.
    EXPECT_LE(now.day_of_week, 6);
    EXPECT_LE(now.hour, 23);
    EXPECT_LE(now.milliseconds, 999);
}

TEST_F(OsServicesTest, MouseSpeedIsClampedToOneToTwenty)
{
    // Values below 1, including 0 and negatives, become 1, and values above 20 become 20. The
    // values 7 and 20 are kept as they are.
    const std::pair<int, int> cases[] = {{0, 1}, {25, 20}, {7, 7}, {-3, 1}, {20, 20}};
    for (const auto& [set, expected] : cases) {
        ovra::os::mouse->SetMouseSpeed(set);
        EXPECT_EQ(ovra::os::mouse->GetMouseSpeed(), expected) << set;
    }
}

} // namespace
