/*
 * Exercises the HTML log through the base fixture: header, rows and footer, per-kind counts and
 * their sums, level filtering, cutting and escaping, and how failures to write the file are told
 * on standard error. MakeLog creates the log in the save folder, LogText reads the file back, and
 * the footer is present once DestroyLog has ended the log. A last test checks that the empty log
 * keeps its level but counts nothing.
 */
#include "kernel_base_fixture.h"

#include "kernel/log/impl/html_log_impl.h"

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

size_t count_of(const std::string& text, const std::string& piece)
{
    // The search resumes one byte past each hit, so overlapping matches count: "aaa" holds "aa"
    // twice.
    size_t count = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// Whether text holds mask somewhere, each '#' of the mask standing for one digit.
bool holds_mask(const std::string& text, const std::string& mask)
{
    // Only start offsets where the whole mask still fits are tried; an empty mask matches at
    // offset 0.
    for (size_t at = 0; at + mask.size() <= text.size(); ++at) {
        size_t i = 0;
        while (i < mask.size() &&
               (mask[i] == '#' ? std::isdigit(static_cast<unsigned char>(text[at + i])) != 0
                               : mask[i] == text[at + i]))
            ++i;
        if (i == mask.size())
            return true;
    }
    return false;
}

using HtmlLog = KernelBaseTest;

TEST_F(HtmlLog, WritesLogHtmlInTheSaveFolderWithHeaderRowsAndFooter)
{
    // An empty name must still give the file that LogText reads by default.
    ovra::ILog& log = MakeLog("");
    log.Error(12, "src/a.cpp", "lost %d", 3);
    log.Warning("careful");
    log.Info("note");
    log.Separator();
    DestroyLog();

    const std::string text = LogText();
    const std::string header = "<Title>Log File</Title>\n<Html> <Body BgColor = Cornsilk>\n<B><Font "
                               "Size = 3 Color = DarkBlue Face = Verdana>Quor Game Log File - ";
    EXPECT_EQ(text.substr(0, header.size()), header);
    // Date and time are matched digit by digit, so the test passes on any day.
    EXPECT_TRUE(holds_mask(text, "File - ##.##.####</B><BR><BR>\n<Table"));
    EXPECT_TRUE(holds_mask(text, "Color = GREEN>##:##:##.###&nbsp;&nbsp;-&nbsp;"));
    // Error rows are bold and carry the file and line in gray after the text; format arguments are
    // applied, so "lost %d" with 3 is written as "lost 3".
    EXPECT_NE(text.find("Color = RED Face = Verdana><B>lost 3</B><Font Color = GRAY>  "
                        "[src/a.cpp, line 12]</Font></Font></td></tr></Table>\n"),
              std::string::npos);
    EXPECT_NE(text.find("Color = RED Face = Verdana>careful</Font>"), std::string::npos);
    EXPECT_NE(text.find("Color = #FF00FF Face = Verdana>note</Font>"), std::string::npos);
    // The separator's rule is written last and is followed directly by the footer.
    EXPECT_NE(text.find("</Table>\n<hr width=100% noshade size='1px'></Body>\n</Html>\n"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 16), "</Body>\n</Html>\n");
}

TEST_F(HtmlLog, CountsPerKindAndTheirSum)
{
    ovra::ILog& log = MakeLog();
    log.Error("e");
    log.Warning(1, "f", "w");
    log.Warning("w");
    EXPECT_EQ(log.GetCount(1), 1);
    EXPECT_EQ(log.GetCount(2), 2);
    EXPECT_EQ(log.GetCount(3), 0);
    // Kind 7 is the sum of errors and warnings: 1 + 2 = 3.
    EXPECT_EQ(log.GetCount(7), 3);
    log.Debug("d");
    log.DebugBold("d");
    log.Print(6, false, "p");
    log.Separator();
    log.Info("i");
    // The debug, bold debug, print and separator calls all count under kind 4. Kind 8, the sum
    // over every kind, is then 1 + 2 + 1 + 4 = 8, and kinds 0 and -5 count nothing.
    EXPECT_EQ(log.GetCount(4), 4);
    EXPECT_EQ(log.GetCount(3), 1);
    EXPECT_EQ(log.GetCount(8), 8);
    EXPECT_EQ(log.GetCount(0), 0);
    EXPECT_EQ(log.GetCount(-5), 0);
}

TEST_F(HtmlLog, LevelOneWritesErrorsOnly)
{
    ovra::ILog& log = MakeLog();
    log.SetLevel(1);
    EXPECT_EQ(log.GetLevel(), 1);
    // Every one of these calls, the separator included, is below level 1 and must leave no trace
    // in the file.
    const std::function<void()> quiet[] = {
        [&] { log.Warning("quiet"); },        [&] { log.Warning(1, "f", "quiet"); },
        [&] { log.Info("quiet"); },           [&] { log.Info(1, "f", "quiet"); },
        [&] { log.Debug("quiet"); },          [&] { log.DebugBold("quiet"); },
        [&] { log.Print(2, true, "quiet"); }, [&] { log.Separator(); },
    };
    for (const auto& call : quiet)
        call();
    log.Error("loud");
    // Kind 7 is 1, so filtered entries are not counted either.
    EXPECT_EQ(log.GetCount(7), 1);
    const std::string text = LogText();
    EXPECT_EQ(text.find("quiet"), std::string::npos);
    EXPECT_EQ(text.find("<hr"), std::string::npos);
    // The header holds no table, so the single table found is the error's row.
    EXPECT_EQ(count_of(text, "<Table"), 1u);
    EXPECT_NE(text.find("loud"), std::string::npos);
}

TEST_F(HtmlLog, EntriesAreCutEscapedAndColouredByTheCaller)
{
    ovra::ILog& log = MakeLog();
    // Colour 12 lies outside the colour table and comes out green, and the 300-byte text is cut to
    // 255 bytes.
    log.Print(12, true, "%s", std::string(300, 'y').c_str());
    log.Info("%s", "<i>&");
    const std::string text = LogText();
    EXPECT_NE(text.find("Color = GREEN Face = Verdana><B>" + std::string(255, 'y') + "</B>"),
              std::string::npos);
    EXPECT_EQ(text.find(std::string(256, 'y')), std::string::npos);
    // Markup in entry text is escaped, so an entry cannot end the row early.
    EXPECT_NE(text.find("&lt;i&gt;&amp;"), std::string::npos);
}

TEST_F(HtmlLog, TheCutAt255BytesKeepsWholeCharacters)
{
    ovra::ILog& log = MakeLog();
    // The cut applies to the formatted text, including the "!". With 254 + 2 = 256 bytes, the
    // character that would straddle byte 255 is dropped whole, along with the "!". With 252 + 3 =
    // 255 bytes the character fits exactly and only the "!" is cut.
    const std::pair<std::string, std::string> cases[] = {
        {std::string(254, 'a') + "\xc3\xa9", std::string(254, 'a')},          // 2-byte character
        {std::string(253, 'b') + "\xe2\x82\xac", std::string(253, 'b')},     // 3-byte character
        {std::string(252, 'c') + "\xe2\x82\xac", std::string(252, 'c') + "\xe2\x82\xac"},
    };
    for (const auto& [text, kept] : cases)
        log.Info("%s!", text.c_str());
    const std::string written = LogText();
    for (const auto& [text, kept] : cases)
        EXPECT_NE(written.find("Verdana>" + kept + "</Font>"), std::string::npos) << kept.size();
}

// The log cannot report its own failure, so it says it once on the standard error stream; a file
// that could not be begun is tried again at each entry, and the log starts once it can.
TEST_F(HtmlLog, UnwritableFileIsToldAndTriedAgain)
{
    // A directory in the file's place makes opening it fail.
    fs::create_directories(SaveFolder() + "log.html");
    testing::internal::CaptureStderr();
    ovra::ILog& log = MakeLog();
    log.Error("lost");
    log.Separator();
    const std::string told = testing::internal::GetCapturedStderr();
    // Neither the error nor the separator is counted while the file cannot be begun.
    EXPECT_EQ(log.GetCount(7), 0);
    EXPECT_TRUE(fs::is_empty(SaveFolder() + "log.html"));
    // The message carries the operating system's reason.
    EXPECT_EQ(told, "Log file '" + SaveFolder() +
                        "log.html' cannot be written (Is a directory); its entries are lost.\n");

    // With the directory gone, the next entry begins the file, header first; entries from the
    // failed period are not replayed.
    fs::remove(SaveFolder() + "log.html");
    log.Warning("kept");
    EXPECT_EQ(log.GetCount(7), 1);
    DestroyLog();
    const std::string text = LogText();
    EXPECT_NE(text.find("Quor Game Log File"), std::string::npos);
    EXPECT_NE(text.find(">kept</Font>"), std::string::npos);
    EXPECT_EQ(text.find("lost"), std::string::npos);
}

// A full disk refuses the text only as the file is closed: the reason told is that one, not
// whatever an earlier call left behind.
TEST_F(HtmlLog, AFullDiskIsToldAsSuch)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    fs::create_directories(SaveFolder());
    fs::create_symlink("/dev/full", SaveFolder() + "log.html");
    // errno is set to an unrelated value beforehand, so the test can tell whether the reason told
    // comes from the failing close or was left over.
    errno = ENOENT;
    testing::internal::CaptureStderr();
    ovra::ILog& log = MakeLog();
    log.Error("lost");
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.GetCount(7), 0);
    EXPECT_NE(told.find("cannot be written (No space left on device)"), std::string::npos) << told;
    DestroyLog();
}

TEST_F(HtmlLog, AFileThatStopsTakingEntriesIsToldOnce)
{
    ovra::ILog& log = MakeLog();
    fs::remove(SaveFolder() + "log.html");
    fs::create_directories(SaveFolder() + "log.html");
    testing::internal::CaptureStderr();
    log.Error("first");
    log.Warning("second");
    log.Separator();
    const std::string told = testing::internal::GetCapturedStderr();
    // The file is replaced by a directory after the log has begun; three later entries still
    // produce a single message.
    EXPECT_EQ(count_of(told, "log.html' cannot be written"), 1u) << told;
    EXPECT_EQ(log.GetCount(7), 3) << "entries are still counted";
    DestroyLog();
}

// No run can fill the disk with its log: past the size bound one row says the log is full, later
// entries are counted but not written, and the file still ends with its footer.
TEST_F(HtmlLog, TheFileStopsGrowingAtItsSizeBound)
{
    ovra::ILog& log = MakeLog();
    const std::string text(250, 'w');
    // Each row is longer than its 250 bytes of text, so this many warnings overruns the bound.
    const int entries = static_cast<int>(ovra::kernel_impl::html_log_size_limit / text.size());
    for (int i = 0; i < entries; ++i)
        log.Warning("%s", text.c_str());
    log.Separator();
    EXPECT_EQ(log.GetCount(2), entries) << "entries are still counted";
    DestroyLog();
    const std::string written = LogText();
    EXPECT_LE(written.size(), ovra::kernel_impl::html_log_size_limit);
    // Writing goes on until it is within 4000 bytes of the bound, rather than stopping early.
    EXPECT_GT(written.size(), ovra::kernel_impl::html_log_size_limit - 4000);
    EXPECT_EQ(count_of(written, "The log has reached its size of 8388608 bytes; later entries are "
                                "counted but not written."),
              1u);
    // The separator after the bound is reached writes no rule.
    EXPECT_EQ(count_of(written, "<hr width"), 0u);
    EXPECT_EQ(written.substr(written.size() - 16), "</Body>\n</Html>\n");
}

TEST_F(HtmlLog, ConfiguredFileNameIsUsed)
{
    MakeLog("game.html").Error("e");
    EXPECT_NE(LogText("game.html").find(">e</B>"), std::string::npos);
    // The configured name replaces log.html rather than being written alongside it.
    EXPECT_FALSE(fs::exists(SaveFolder() + "log.html"));
}

TEST(EmptyLog, KeepsItsLevelAndCountsNothing)
{
    auto manager = ovra::kernel_impl::CreateEmptyLog();
    ovra::ILog& log = *manager->GetLog()._ptr;
    // The empty log starts at level 4 and keeps any level it is given, yet counts nothing of any
    // kind.
    EXPECT_EQ(log.GetLevel(), 4);
    log.SetLevel(2);
    EXPECT_EQ(log.GetLevel(), 2);
    log.Error("e");
    log.Warning(1, "f", "w");
    log.Separator();
    for (int kind = 0; kind <= 8; ++kind)
        EXPECT_EQ(log.GetCount(kind), 0) << kind;
    manager->Destroy();
    // Destroy clears the manager's alive flag.
    EXPECT_FALSE(*manager._alive);
}

} // namespace
