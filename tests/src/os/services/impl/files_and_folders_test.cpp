/*
 * Checks the file and folder calls of the OS services on real temporary folders: how CreateFolder
 * builds and refuses paths, which folders count as writable, how the install prefix is found, the
 * program and work folders, stream calls and their results on null arguments, and the current
 * folder. Most tests use OsServicesTest, so ovra::os::io comes from a fresh provider for each
 * test. The two prefix tests call os_impl helpers directly and need no services.
 */
#include "os_services_fixture.h"
#include "scoped_temp_folder.h"

#include "os/services/impl/folders.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using FilesAndFolders = OsServicesTest;

TEST_F(FilesAndFolders, CreateFolderMakesEveryLevelAndGivesThePath)
{
    // Each case pairs the relative argument with the path expected after the base. Doubled slashes
    // collapse and a backslash counts as a separator. An empty relative gives the base with one
    // slash, and a leading or trailing slash is kept once.
    struct Case {
        const char* relative;
        const char* expected; // below the base
    };
    const Case cases[] = {
        {"a//b", "/a/b"},
        {"", "/"},
        {"Quor/Tessaron2", "/Quor/Tessaron2"},
        {"x\\y", "/x/y"},
        {"/lead/", "/lead/"},
        {"\xc3\xa9t\xc3\xa9/d", "/\xc3\xa9t\xc3\xa9/d"},
    };
    for (const Case& c : cases) {
        // A fresh base for each case, so folders made by one case cannot make a later case pass
        // just by already existing.
        scoped_temp_folder base;
        std::string result;
        ASSERT_TRUE(ovra::os::io->CreateFolder(base.path().c_str(), c.relative, &result))
            << c.relative;
        // Compared as a string, so the exact separators in the result matter, not only the folder
        // it names.
        EXPECT_EQ(result, base.path() + c.expected) << c.relative;
        EXPECT_TRUE(fs::is_directory(result)) << c.relative;
    }
}

TEST_F(FilesAndFolders, CreateFolderRefusesMissingBaseAndBlockingFile)
{
    scoped_temp_folder base;
    std::string result = "untouched";
    // A missing base is refused rather than created, and on failure the result keeps its old
    // value.
    EXPECT_FALSE(ovra::os::io->CreateFolder((base / "missing").c_str(), "a", &result));
    EXPECT_FALSE(fs::exists(base / "missing"));
    EXPECT_EQ(result, "untouched");
    EXPECT_FALSE(ovra::os::io->CreateFolder(nullptr, "a", &result));
    EXPECT_FALSE(ovra::os::io->CreateFolder("", "a", &result));

    // A file where a folder should go is a failure, not an existing folder.
    FILE* blocker = ovra::os::io->OpenFile((base / "file").c_str(), "wb");
    ASSERT_NE(blocker, nullptr);
    ovra::os::io->CloseFile(blocker);
    // The file sits at the first level of the relative path, so creation must fail before the
    // second level is reached.
    EXPECT_FALSE(ovra::os::io->CreateFolder(base.path().c_str(), "file/sub", &result));
}

// A fresh temporary folder is writable. A missing folder, an empty path and the apps folder itself
// are not.
TEST_F(FilesAndFolders, FolderBelowTheInstallPrefixIsNotWritable)
{
    scoped_temp_folder folder;
    EXPECT_TRUE(ovra::os::io->IsFolderWritable(folder.path().c_str()));
    EXPECT_FALSE(ovra::os::io->IsFolderWritable((folder / "missing").c_str()));
    EXPECT_FALSE(ovra::os::io->IsFolderWritable(""));

    const std::string apps = ovra::os::io->GetAppsFolder();
    ASSERT_FALSE(apps.empty());
    EXPECT_FALSE(ovra::os::io->IsFolderWritable(apps.c_str()));
    // Only the first subfolder is checked, which shows that the refusal reaches below the apps
    // folder. If there is no subfolder, the loop checks nothing.
    for (const auto& entry : fs::directory_iterator(apps)) {
        if (entry.is_directory()) {
            EXPECT_FALSE(ovra::os::io->IsFolderWritable(entry.path().c_str())) << entry.path();
            break;
        }
    }
}

TEST(InstallPrefix, IsTheKnownPrefixHoldingTheProgram)
{
    // The longer prefix wins, so /usr/local/games gives /usr/local and not /usr. Matching ignores
    // case. A folder under none of the known prefixes falls back to /usr, and so does /optional,
    // which only shares letters with /opt.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/game/bin", "/opt"},      {"/usr/local/games", "/usr/local"},
        {"/usr/games", "/usr"},         {"/home/me/game", "/usr"},
        {"/optional/game", "/usr"},     {"/OPT/Game", "/opt"},
    };
    for (const auto& [folder, prefix] : cases)
        EXPECT_EQ(ovra::os_impl::install_prefix_of(folder), prefix) << folder;
}

// The match must end at a slash or at the end of the path, so /usrdata is not under /usr. A path
// shorter than the prefix never matches.
TEST(FolderPrefix, MatchesWholeFoldersInAnyCase)
{
    using ovra::os_impl::starts_with_folder_no_case;
    EXPECT_TRUE(starts_with_folder_no_case("/usr", "/usr"));
    EXPECT_TRUE(starts_with_folder_no_case("/USR/share/x", "/usr"));
    EXPECT_FALSE(starts_with_folder_no_case("/usrdata", "/usr"));
    EXPECT_FALSE(starts_with_folder_no_case("/us", "/usr"));
}

TEST_F(FilesAndFolders, ExecFolderIsTheProgramsFolderWithoutSeparator)
{
    const std::string folder = ovra::os::io->GetExecFolder();
    // Compared with the parent of the link /proc/self/exe. The folder is given without a trailing
    // slash.
    EXPECT_EQ(folder, fs::read_symlink("/proc/self/exe").parent_path().string());
    EXPECT_NE(folder.back(), '/');
}

TEST_F(FilesAndFolders, WorkFolderFollowsXdgDataHome)
{
    scoped_temp_folder home;
    {
        scoped_env data_home("XDG_DATA_HOME", (home / "data").c_str());
        // Destroying the provider and running SetUp again makes new services and refills the
        // cells, so the changed environment is read. The last provider made is the one TearDown
        // destroys.
        _provider->Destroy();
        SetUp();
        EXPECT_EQ(std::string(ovra::os::io->GetWorkFolder()), home / "data");
        // The data home is created when it does not exist yet.
        EXPECT_TRUE(fs::is_directory(home / "data"));
    }
    {
        // A relative value is not a valid data home: the fallback below HOME is used.
        scoped_env data_home("XDG_DATA_HOME", "relative");
        scoped_env user_home("HOME", home.path().c_str());
        _provider->Destroy();
        SetUp();
        EXPECT_EQ(std::string(ovra::os::io->GetWorkFolder()), home / ".local/share");
    }
}

TEST_F(FilesAndFolders, StreamsRoundTripAndNullArgumentsGiveNeutralResults)
{
    scoped_temp_folder folder;
    const std::string path = folder / "\xc3\xbc.txt";
    FILE* out = ovra::os::io->OpenFile(path.c_str(), "wt");
    ASSERT_NE(out, nullptr);
    // The percent sign shows that the text is written as it stands, not used as a format. "100%s"
    // plus the newline is 6 bytes, and "abc" adds 3, so the file ends at 9.
    EXPECT_TRUE(ovra::os::io->WriteString("100%s\n", out));
    EXPECT_EQ(ovra::os::io->WriteFile("abc", 1, 3, out), 3);
    EXPECT_TRUE(ovra::os::io->FlushFile(out));
    EXPECT_TRUE(ovra::os::io->CloseFile(out));
    EXPECT_TRUE(ovra::os::io->IsFileExist(path.c_str()));

    FILE* in = ovra::os::io->OpenFile(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    // Origin 2 is the end and 0 is the start, the same values as SEEK_END and SEEK_SET.
    EXPECT_TRUE(ovra::os::io->SeekFile(in, 0, 2));
    EXPECT_EQ(ovra::os::io->TellFile(in), 9);
    EXPECT_TRUE(ovra::os::io->SeekFile(in, 0, 0));
    char text[16] = {};
    // Asking for 16 bytes returns only the 9 that exist. The zeroed buffer ends the string.
    EXPECT_EQ(ovra::os::io->ReadFile(text, 1, sizeof text, in), 9);
    EXPECT_STREQ(text, "100%s\nabc");
    EXPECT_EQ(ovra::os::io->ReadFile(nullptr, 1, 1, in), 0);
    EXPECT_TRUE(ovra::os::io->CloseFile(in));

    // Null or empty arguments give a null file, false or 0. Closing a null file counts as success.
    EXPECT_EQ(ovra::os::io->OpenFile(nullptr, "rb"), nullptr);
    EXPECT_EQ(ovra::os::io->OpenFile(path.c_str(), ""), nullptr);
    EXPECT_EQ(ovra::os::io->OpenFile((folder / "missing").c_str(), "rb"), nullptr);
    EXPECT_TRUE(ovra::os::io->CloseFile(nullptr));
    EXPECT_FALSE(ovra::os::io->WriteString("x", nullptr));
    EXPECT_EQ(ovra::os::io->WriteFile("x", 1, 1, nullptr), 0);
    EXPECT_FALSE(ovra::os::io->SeekFile(nullptr, 0, 0));
    EXPECT_FALSE(ovra::os::io->FlushFile(nullptr));
    EXPECT_FALSE(ovra::os::io->IsFileExist(""));
    EXPECT_FALSE(ovra::os::io->IsPathExist(nullptr));
}

TEST_F(FilesAndFolders, CurrentFolderCanBeChangedAndRead)
{
    scoped_temp_folder folder;
    const std::string previous = ovra::os::io->GetCurrentFolder();
    ASSERT_TRUE(ovra::os::io->SetCurrentFolder(folder.path().c_str()));
    // GetCurrentFolder gives the resolved path, so the temporary folder is compared in canonical
    // form.
    EXPECT_EQ(fs::path(ovra::os::io->GetCurrentFolder()), fs::canonical(folder.path()));
    EXPECT_FALSE(ovra::os::io->SetCurrentFolder((folder / "missing").c_str()));
    EXPECT_FALSE(ovra::os::io->SetCurrentFolder(""));
    // The current folder belongs to the whole process, so the previous one is put back for later
    // tests.
    ASSERT_TRUE(ovra::os::io->SetCurrentFolder(previous.c_str()));
}

} // namespace
