#include "built_program.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

fs::path SmokeProgram()
{
    return ovra::test::BuiltProgram("tools/smoke/ovra_smoke");
}

// Runs the program on a display of its own and gives its exit code: on the display the tests
// share, another test's window can take the focus, and an inactive engine window draws no
// frame. Sanitizer reports exit with 86, so they cannot pass for the program's own codes.
int RunSmoke(const std::string& arguments)
{
    const std::string command = "ASAN_OPTIONS=\"${ASAN_OPTIONS}:exitcode=86\" "
                                "UBSAN_OPTIONS=\"${UBSAN_OPTIONS}:exitcode=86\" "
                                "xvfb-run -a -s \"-screen 0 1280x1024x24\" " +
                                SmokeProgram().string() + " " + arguments;
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string SmokeLog()
{
    std::ifstream file(SmokeProgram().parent_path() / "log.html");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Both runs in one test: they share the program's folder and its log.
TEST(SmokeProgram, StartsShowsAFrameAndStops)
{
    ASSERT_TRUE(fs::exists(SmokeProgram()));
    const struct {
        const char* arguments;
        int expected_code;
    } runs[] = {{"", 0}, {"--crush", 1}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.arguments);
        EXPECT_EQ(RunSmoke(run.arguments), run.expected_code);
        // Shut-down ran to its end either way.
        EXPECT_NE(SmokeLog().find("All seems ok. Bye."), std::string::npos);
    }
}

} // namespace
