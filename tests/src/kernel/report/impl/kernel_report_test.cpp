/*
 * Checks the kernel's report handler, installed as the core report callback. Each report kind must
 * be logged with its prefix and counted under its log kind. Crushes and breaks must take the
 * window out of full screen, and a crush then throws. A missing log or window is tolerated. The
 * window class here only records its mode and counts switches.
 */
#include "kernel_base_fixture.h"

#include "core/report.h"
#include "kernel/kernel_report.h"
#include "kernel/window.h"

namespace {

// Records mode switches; the window part itself is not needed to see the report's step.
class WindowStandIn : public ovra::IWindow {
public:
    // Only the mode calls matter to these tests; the other answers are fixed.
    ovra::WindowHandle GetHandle() const override { return nullptr; }
    const std::string& GetAppName() const override { return _name; }
    bool IsActive() const override { return true; }
    bool IsWindowed() const override { return _windowed; }
    void SetWindowed(bool windowed) override
    {
        _windowed = windowed;
        ++_switches;
    }
    int GetWidth(int) const override { return 0; }
    int GetHeight(int) const override { return 0; }

    std::string _name;
    bool _windowed = false;
    int _switches = 0;
};

class KernelReport : public KernelBaseTest {
protected:
    void SetUp() override
    {
        KernelBaseTest::SetUp();
        MakeLog();
        // The callback is installed after the log exists, and it is removed in TearDown before the
        // window accessor is cleared.
        ovra::core::set_report_callback(ovra::kernel_impl::kernel_report);
    }
    void TearDown() override
    {
        ovra::core::set_report_callback(nullptr);
        ovra::kernel::window.Clear();
        KernelBaseTest::TearDown();
    }
    void UseWindow()
    {
        // The alive flag lets a test mark the window gone without destroying it.
        ovra::kernel::window.Fill({&_window, &_window_alive});
    }

    WindowStandIn _window;
    bool _window_alive = true;
};

TEST_F(KernelReport, CrushIsLoggedShownWithoutWaitingAndThrown)
{
    UseWindow();
    try {
        OVRA_REPORT(ovra::core::report_crush, "disk <full>");
        FAIL() << "no exception";
    } catch (const ovra::core::crush_exception& e) {
        EXPECT_STREQ(e.what(), "disk <full>");
    }
    // A crush counts as one entry of kind 1, and its text is escaped in the row.
    EXPECT_EQ(ovra::kernel::log->GetCount(1), 1);
    EXPECT_NE(LogText().find("Color = RED Face = Verdana><B>Crush: disk &lt;full&gt;</B>"),
              std::string::npos);
    // Exactly one switch, to windowed mode.
    EXPECT_TRUE(_window._windowed);
    EXPECT_EQ(_window._switches, 1);
}

TEST_F(KernelReport, EachKindLandsAtItsLevel)
{
    struct Case {
        int kind;
        bool is_assert;
        const char* logged;
        int counted_kind;
        bool leaves_full_screen;
    };
    // A break is logged like an error but also leaves full screen. Breaks and errors count under
    // kind 2 and warnings under 3. An assertion is logged as "Assert {text} failed" instead of
    // with its kind's prefix.
    const Case cases[] = {
        {ovra::core::report_break, false, ">Error: text<", 2, true},
        {ovra::core::report_error, false, ">Error: text<", 2, false},
        {ovra::core::report_error, true, ">Assert {text} failed<", 2, false},
        {ovra::core::report_warning, false, ">Warning: text<", 3, false},
        {ovra::core::report_warning, true, ">Assert {text} failed<", 3, false},
    };
    UseWindow();
    for (const Case& c : cases) {
        // The log is remade for each case, so each count starts at zero and LogText holds only
        // this case's row.
        DestroyLog();
        MakeLog();
        // Reset so that each case shows whether it switched the window itself.
        _window._windowed = false;
        ovra::core::report(c.kind, c.is_assert, "unit.cpp", 9, "text");
        EXPECT_EQ(ovra::kernel::log->GetCount(c.counted_kind), 1) << c.logged;
        EXPECT_NE(LogText().find(c.logged), std::string::npos) << c.logged;
        EXPECT_NE(LogText().find("[unit.cpp, line 9]"), std::string::npos) << c.logged;
        EXPECT_EQ(_window._windowed, c.leaves_full_screen) << c.logged;
    }
}

TEST_F(KernelReport, FatalAssertionNamesItsExpression)
{
    const int zero = 0;
    EXPECT_THROW(OVRA_ASSERT(zero == 1), ovra::core::crush_exception);
    // The assertion's text is its source expression as written.
    EXPECT_NE(LogText().find("<B>Assert {zero == 1} failed</B>"), std::string::npos);
}

TEST_F(KernelReport, QuietLevelsAndUnknownKindsWriteNothing)
{
    // Level 2 hides warnings, and 5 is not a report kind; neither writes a row or counts.
    ovra::kernel::log->SetLevel(2);
    ovra::core::report(ovra::core::report_warning, false, "f", 1, "hidden");
    ovra::core::report(5, false, "f", 1, "ignored");
    EXPECT_EQ(ovra::kernel::log->GetCount(7), 0);
    EXPECT_EQ(LogText().find("<Table"), std::string::npos);
}

TEST_F(KernelReport, MissingPartsAreSkipped)
{
    UseWindow();
    // With the window marked gone and the log destroyed, a crush still throws but switches
    // nothing, and a break with null file and text must return without failing.
    _window_alive = false;
    DestroyLog();
    EXPECT_THROW(OVRA_REPORT(ovra::core::report_crush, "late"), ovra::core::crush_exception);
    EXPECT_EQ(_window._switches, 0);
    ovra::core::report(ovra::core::report_break, false, nullptr, 0, nullptr);
}

} // namespace
