/*
 * Tests the extras menu, starting with ProgramSubfolder, which accepts a name only when it is a
 * relative path of plain folder names resolving inside the program's folder. It also tests the
 * extras dialogs that use it. A recording opener replaces the OS services' one, so the tests see
 * which folders the dialog tries to open, and the log records refusals and failures. Other tests
 * check button results, the paged dialog's wrapping and button states, and that a pages
 * description without its buttons throws.
 */
#include "mode_menu_fixture.h"

#include "Scenes/Menu/extras_dialogs.h"
#include "Scenes/Menu/program_folder_path.h"

#include "engine_cells.h"
#include "recording_log.h"
#include "report_recorder.h"
#include "scoped_temp_folder.h"

#include "core/report.h"
#include "gui/controls/page_control.h"
#include "os/os_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(ProgramSubfolder, OnlyFoldersOfOursInsideTheProgramsFolderAreFound)
{
    recording_log log;
    scoped_cell<ovra::ILog> log_cell(&log);
    scoped_temp_folder outside;
    scoped_temp_folder program;
    fs::create_directories(program / "Wallpapers");
    fs::create_directories(program / "Extras/Sound tracks");
    std::ofstream(program / "notes.txt") << "x";
    // One link leads outside the program's folder and one leads to a folder inside it.
    fs::create_directory_symlink(outside.path(), program / "Elsewhere");
    fs::create_directory_symlink(program / "Wallpapers", program / "Pictures");
    // Expected paths use the canonical program folder because a found link resolves to its target;
    // Pictures yields /Wallpapers.
    const std::string root = fs::canonical(program.path()).string();

    struct Case {
        std::string name;
        std::optional<std::string> found; // below the program's folder
    };
    // Only the empty name, plain names and links that stay inside are accepted. Dots, absolute
    // paths, shell characters, backslashes, a trailing slash, missing folders, files and links
    // leading out are refused.
    const Case cases[] = {
        {"", ""},
        {"Wallpapers", "/Wallpapers"},
        {"Extras/Sound tracks", "/Extras/Sound tracks"},
        {"Pictures", "/Wallpapers"}, // a link that stays inside
        {"..", std::nullopt},
        {"../Wallpapers", std::nullopt},
        {"Extras/../Wallpapers", std::nullopt},
        {"./Wallpapers", std::nullopt},
        {"/etc", std::nullopt},
        {outside.path(), std::nullopt},
        {"a;b", std::nullopt},
        {"Wallpapers;xterm", std::nullopt},
        {"$(id)", std::nullopt},
        {"Extras\\Sound tracks", std::nullopt},
        {"Wallpapers/", std::nullopt},
        {"Missing", std::nullopt},
        {"notes.txt", std::nullopt},
        {"Elsewhere", std::nullopt}, // a link that leads out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        const std::optional<std::string> found = ProgramSubfolder(program.path(), c.name);
        EXPECT_EQ(found, c.found ? std::optional<std::string>(root + *c.found) : std::nullopt);
        // A warning is logged exactly when the name is refused.
        EXPECT_EQ(log.GetCount(2) > 0, !c.found);
    }
}

// The desktop's opener as the OS services offer it: what it was handed, one target a call.
class OpenerRecord : public ovra::IOsRun {
public:
    // Web targets are recorded with a web: prefix, so they cannot be mistaken for folders.
    bool Open(const char* target) override
    {
        opened.push_back(std::string("web:") + target);
        return true;
    }
    // Folder opens are recorded as given and report success as starts says, which lets a test make
    // the opener fail.
    bool OpenW(const char* target) override
    {
        opened.push_back(target);
        return starts;
    }
    std::vector<std::string> opened;
    bool starts = true; // whether the opener starts
};

// These are all the extras buttons, shared by the dialogs below.
const std::string kButtons = ButtonRow(
    {"ID_BACK", "ID_PLAY", "ID_TIPS_AND_TRICKS", "ID_DEV_DIARY", "ID_WALLPAPERS", "ID_SOUNDTRACKS",
     "ID_OTHER"});

// The recording opener takes the place of the OS services' one for the test.
class ExtrasDialogs : public ModeMenuTest {
protected:
    void SetUp() override
    {
        ModeMenuTest::SetUp();
        // The cell is installed after the base set-up and removed before its tear-down, so the
        // recorder is in place for the whole test body.
        opener_cell.emplace(&opener);
    }
    void TearDown() override
    {
        opener_cell.reset();
        ModeMenuTest::TearDown();
    }

    OpenerRecord opener;
    std::optional<scoped_cell<ovra::IOsRun>> opener_cell;
};

TEST_F(ExtrasDialogs, ButtonsAnswerAndOpenOnlyOurFolders)
{
    // The wallpapers are the program's folder itself; the soundtracks name a folder outside.
    const auto dialog = Make<CExtrasDialog>(R"(<ExtrasDialog><Settings>
        <Folders wallpapers="" soundtracks="../etc"/></Settings>)" + kButtons + "</ExtrasDialog>");
    dialog->ShowNow();
    const struct {
        const char* id;
        int result;
    } clicks[] = {{"ID_BACK", 1},        {"ID_PLAY", 6},        {"ID_TIPS_AND_TRICKS", 5},
                  {"ID_DEV_DIARY", 4},   {"ID_WALLPAPERS", 0},  {"ID_SOUNDTRACKS", 0},
                  {"ID_OTHER", 0}};
    for (const auto& click : clicks) {
        dialog->_result = 0;
        Click(*dialog, *dialog->GetChild(click.id));
        EXPECT_EQ(dialog->_result, click.result) << click.id;
    }
    // The program's folder comes from the running executable. It is the only thing opened, since
    // the empty wallpaper name is the program's folder and ../etc is refused.
    const std::string program =
        fs::canonical(fs::read_symlink("/proc/self/exe").parent_path()).string();
    EXPECT_EQ(opener.opened, std::vector<std::string>{program});
    EXPECT_TRUE(log.HasWarning("Extras: folder '../etc' refused - not a relative path of plain names."));
}

// A folder that is not there, or an opener that does not start: the player is told in the
// dialog until the next click, and the log says which folder.
TEST_F(ExtrasDialogs, AFolderThatCannotBeOpenedIsToldAndLogged)
{
    const auto dialog = Make<CExtrasDialog>(R"(<ExtrasDialog><Settings>
        <Folders wallpapers="" soundtracks="Missing"/></Settings>)" + kButtons +
                                            R"(<Control type="LABEL" id="ID_FOLDER_NOTICE"
        string="notice" left="0" top="300"/></ExtrasDialog>)");
    dialog->ShowNow();
    const ovra::AWidget& notice = *dialog->GetChild("ID_FOLDER_NOTICE");
    EXPECT_FALSE(notice.IsVisible());
    const struct {
        const char* click;
        bool opener_starts;
        bool told;
        const char* logged; // the error
    } cases[] = {
        {"ID_SOUNDTRACKS", true, true, "Extras: the folder 'Missing' could not be opened."},
        {"ID_OTHER", true, false, nullptr},
        {"ID_WALLPAPERS", true, false, nullptr},
        {"ID_WALLPAPERS", false, true, "Extras: the folder '' could not be opened."},
        {"ID_DEV_DIARY", false, false, nullptr},
    };
    for (const auto& c : cases) {
        log.lines.clear();
        opener.starts = c.opener_starts;
        Click(*dialog, *dialog->GetChild(c.click));
        EXPECT_EQ(notice.IsVisible(), c.told) << c.click;
        EXPECT_EQ(log.GetCount(1), c.logged ? 1 : 0) << c.click;
        if (c.logged) {
            EXPECT_TRUE(log.Has(1, c.logged)) << c.click;
        }
    }
    // The notice is shown once more, then the dialog is reopened to check that the notice does not
    // survive.
    Click(*dialog, *dialog->GetChild("ID_SOUNDTRACKS"));
    dialog->HideNow();
    dialog->ShowNow();
    EXPECT_FALSE(notice.IsVisible()) << "a new showing starts without it";
}

std::string PagesXml(int pages)
{
    std::string text = R"(<ExtrasTipsTricksDialog><Control type="PAGECONTROL" id="ID_PAGES">)";
    for (int page = 0; page < pages; ++page)
        text += "<Page id=\"P" + std::to_string(page) + "\"/>";
    return text + "</Control>" + ButtonRow({"ID_PREV", "ID_NEXT", "ID_BACK"}) +
           "</ExtrasTipsTricksDialog>";
}

TEST_F(ExtrasDialogs, PagesTurnWithWrappingAndStartAtTheFirst)
{
    const auto dialog = Make<CExtrasPagesDialog>(PagesXml(3));
    const auto pages = dialog->GetChild<ovra::CGuiPageControl>("ID_PAGES");
    // The state reads as the page index followed by which of Prev and Next are enabled.
    const auto state = [&] {
        return std::to_string(pages->GetCurrentIndex()) +
               (dialog->GetChild("ID_PREV")->IsEnabled() ? " prev" : "") +
               (dialog->GetChild("ID_NEXT")->IsEnabled() ? " next" : "");
    };
    dialog->ShowNow();
    EXPECT_EQ(state(), "0 next");
    Click(*dialog, *dialog->GetChild("ID_NEXT"));
    EXPECT_EQ(state(), "1 prev next");
    Click(*dialog, *dialog->GetChild("ID_NEXT"));
    EXPECT_EQ(state(), "2 prev");
    // Next is disabled on the last page, so the handler is called directly to check that it wraps
    // to the first.
    dialog->OnControlClick(static_cast<ovra::CGuiControl*>(dialog->GetChild("ID_NEXT").get()));
    EXPECT_EQ(state(), "0 next"); // past the last comes the first
    dialog->OnControlClick(static_cast<ovra::CGuiControl*>(dialog->GetChild("ID_PREV").get()));
    EXPECT_EQ(state(), "2 prev");
    EXPECT_EQ(dialog->_result, 0);
    Click(*dialog, *dialog->GetChild("ID_BACK"));
    EXPECT_EQ(dialog->_result, CExtrasPagesDialog::RESULT_BACK);

    // Reopening starts at the first page again.
    dialog->HideNow();
    dialog->ShowNow();
    EXPECT_EQ(state(), "0 next");

    const auto single = Make<CExtrasPagesDialog>(PagesXml(1));
    single->ShowNow();
    EXPECT_FALSE(single->GetChild("ID_PREV")->IsEnabled());
    EXPECT_FALSE(single->GetChild("ID_NEXT")->IsEnabled());
}

TEST_F(ExtrasDialogs, APagesDialogWithoutItsButtonsIsABrokenDescription)
{
    // A description lacking ID_NEXT throws while the dialog is made, and the report names that
    // control.
    ReportRecorder reports;
    EXPECT_THROW(Make<CExtrasPagesDialog>(R"(<D><Control type="PAGECONTROL" id="ID_PAGES">
        <Page id="P"/></Control><Control type="GLYPH" id="ID_PREV" kind="plain"/></D>)"),
                 ovra::core::crush_exception);
    EXPECT_TRUE(reports.Mentions("ID_NEXT"));
}

TEST_F(ExtrasDialogs, ThePlayDeniedDialogOnlyGoesBack)
{
    // Only ID_BACK answers; ID_PLAY leaves the result 0.
    const auto dialog = Make<CExtrasPlayDeniedDialog>("<D>" + kButtons + "</D>");
    dialog->ShowNow();
    Click(*dialog, *dialog->GetChild("ID_PLAY"));
    EXPECT_EQ(dialog->_result, 0);
    Click(*dialog, *dialog->GetChild("ID_BACK"));
    EXPECT_EQ(dialog->_result, CExtrasPlayDeniedDialog::RESULT_BACK);
}

} // namespace
