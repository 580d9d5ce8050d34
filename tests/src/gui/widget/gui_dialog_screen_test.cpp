#include "fake_input.h"
#include "gui/widget/gui_dialog_ex.h"
#include "offline_audio_fixture.h"
#include "recording_log.h"
#include "resources/caches/impl/music_cache_impl.h"
#include "resources/caches/impl/sound_cache_impl.h"
#include "stepped_loop.h"
#include "swatch.h"
#include "systems/media/impl/media_system_impl.h"
#include "test_screen.h"
#include "test_sounds.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace ovra::test {
namespace {

// Where the square of the transformed dialog is drawn: its left and right edges (its top and
// bottom mirror them about y 110) and its grey level.
struct Pose {
    float left, right;
    int level;
};

boost::shared_ptr<CGuiDialogEx> make_dialog(const std::string& text)
{
    const core::ref_ptr<CXmlFile> file(new CXmlFile(text, true));
    return boost::make_shared<CGuiDialogEx>(file->SelectNode("*"), nullptr, WIDGET_HIDDEN);
}

// One frame of dt seconds of a dialog: input, update, drawing.
class DialogFrames {
protected:
    void Step(CGuiDialog& dialog, float dt)
    {
        _loop.SetDeltaTime(dt);
        dialog.ProcessInput(dt);
        _input.NextFrame();
        dialog.IUpdatableUpdate(dt);
    }

    SteppedLoop _loop;
    FakeInput _input;
    SwatchFactory _factory;
};

// Dialogs drawn on a real screen, on a game clock the test steps.
class DialogScreen : public ::testing::Test, public DialogFrames {
protected:
    ~DialogScreen() override { EndScene(); }

    // The frame's drawing is on a black screen and left open, so that its pixels can be read.
    void Frame(CGuiDialog& dialog, float dt)
    {
        EndScene();
        Step(dialog, dt);
        _screen.graphics()->BeginScene(nullptr);
        _in_scene = true;
        _screen.graphics()->Clear(0xFF000000u, CLEAR_COLOR);
        dialog.IRenderableRender();
    }
    uint32_t RgbAt(int x, int y) const { return _screen.PixelAt(x, y) & 0xFFFFFFu; }
    void EndScene()
    {
        if (std::exchange(_in_scene, false))
            _screen.graphics()->EndScene();
    }

    void ExpectPose(const Pose& pose, const std::string& when) const
    {
        const int mid_x = static_cast<int>((pose.left + pose.right) / 2);
        const int half = static_cast<int>((pose.right - pose.left) / 2);
        const uint32_t inside = RgbAt(mid_x, 110);
        EXPECT_NEAR(static_cast<int>(inside & 0xFF), pose.level, 2) << when;
        EXPECT_EQ(inside & 0xFF, (inside >> 16) & 0xFF) << when << ": grey";
        EXPECT_NE(RgbAt(mid_x, 110 - half + 1), 0u) << when << ": top inside";
        EXPECT_EQ(RgbAt(mid_x, 110 - half - 2), 0u) << when << ": above the top";
        EXPECT_NE(RgbAt(static_cast<int>(pose.left) + 1, 110), 0u) << when << ": left inside";
        EXPECT_EQ(RgbAt(static_cast<int>(pose.left) - 2, 110), 0u) << when << ": left of it";
        EXPECT_EQ(RgbAt(static_cast<int>(pose.right) + 2, 110), 0u) << when << ": right of it";
    }

    recording_log _log;
    scoped_cell<ILog> _log_cell{&_log};
    TestScreen _screen{"Dialog test"};
    bool _in_scene = false;
};

// Dialogs whose transformation sounds play through the media system, mixed offline.
class DialogSound : public OfflineAudioTest, public DialogFrames {
protected:
    DialogSound()
    {
        WriteSound("sfx/whoosh.wav", test_sounds::SquareWav(441, rate, 0.25f));
        WriteScript("samples.xml", R"(<Sample alias="whoosh" file="sfx/whoosh.wav"/>)");
        _sounds.LoadScript("samples.xml");
    }

    // The peak of the sound mixed in a frame of dt seconds.
    float Frame(CGuiDialog& dialog, float dt)
    {
        Step(dialog, dt);
        dialog.IRenderableRender();
        _media.Update();
        return test_sounds::Peak(Render(static_cast<size_t>(dt * rate)), 0);
    }

    resources_impl::CSoundCache _sounds{"", XmlHandle()};
    resources_impl::CMusicCache _musics{"", XmlHandle()};
    scoped_cell<ISoundCache> _sounds_cell{&_sounds};
    scoped_cell<IMusicCache> _musics_cell{&_musics};
    engine_impl::CMediaSystem _media;
    scoped_cell<IMedia> _media_cell{&_media};
};

// A white 20 by 20 square at (100, 100); three keys 30 and 60 frames apart, scaling about the
// square's centre.
constexpr const char* transformed = R"(
    <Dialog>
      <Control type="SWATCH" id="square" left="100" top="100" width="20" height="20"/>
      <Transformation center="110, 110" sound="whoosh">
        <TransformNode offset="200, 0" width_factor="2" height_factor="2" alpha_factor="0"
                       frames_to_next="30"/>
        <TransformNode offset="100, 0" width_factor="1.5" height_factor="1.5" alpha_factor="0.5"
                       frames_to_next="60"/>
        <TransformNode/>
      </Transformation>
    </Dialog>)";

// The square at each quarter second of the opening.
const Pose opening[] = {
    {242.5f, 277.5f, 64},  // 0.25 s: offset 150, scale 1.75, alpha 0.25
    {195.0f, 225.0f, 128}, // 0.5 s: the second key
    {171.25f, 198.75f, 159}, {147.5f, 172.5f, 191}, {123.75f, 146.25f, 223},
    {100.0f, 120.0f, 255}, // 1.5 s: the last key
};

TEST_F(DialogScreen, OpensAndClosesTheWholeDialogOnScreen)
{
    const auto dialog = make_dialog(transformed);
    Frame(*dialog, 0.25f);
    EXPECT_EQ(RgbAt(110, 110), 0u) << "hidden";

    dialog->Open();
    for (size_t i = 0; i < std::size(opening); ++i) {
        Frame(*dialog, 0.25f);
        const std::string when = "opening, " + std::to_string(0.25 * (i + 1)) + " s";
        EXPECT_EQ(dialog->GetShowState(), WIDGET_SHOWING) << when;
        ExpectPose(opening[i], when);
    }
    Frame(*dialog, 0.25f);
    EXPECT_EQ(dialog->GetShowState(), WIDGET_SHOWN) << "opened in 1.5 s";
    ExpectPose(opening[std::size(opening) - 1], "shown");

    dialog->Close();
    EXPECT_EQ(dialog->GetShowState(), WIDGET_HIDING);
    for (size_t i = 1; i < std::size(opening); ++i) {
        Frame(*dialog, 0.25f);
        const std::string when = "closing, " + std::to_string(0.25 * i) + " s";
        EXPECT_TRUE(dialog->IsVisible()) << when << ": not closed before its transformation";
        ExpectPose(opening[std::size(opening) - 1 - i], when);
    }
    Frame(*dialog, 0.25f);
    EXPECT_TRUE(dialog->IsVisible()) << "1.5 s: at the first key";
    Frame(*dialog, 0.25f);
    EXPECT_EQ(dialog->GetShowState(), WIDGET_HIDDEN) << "closed in 1.5 s";
    EXPECT_EQ(RgbAt(110, 110), 0u);
    EXPECT_EQ(RgbAt(260, 110), 0u);
}

TEST_F(DialogSound, TransformationSoundPlaysWhenItStartsEachWay)
{
    const auto dialog = make_dialog(transformed);
    EXPECT_EQ(Frame(*dialog, 0.25f), 0.0f);
    dialog->Open();
    EXPECT_NEAR(Frame(*dialog, 0.25f), 0.25f, 0.01f) << "opening";
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(Frame(*dialog, 0.25f), 0.0f) << i;
    ASSERT_EQ(dialog->GetShowState(), WIDGET_SHOWN);
    dialog->Close();
    EXPECT_NEAR(Frame(*dialog, 0.25f), 0.25f, 0.01f) << "closing";
    EXPECT_EQ(Frame(*dialog, 0.25f), 0.0f);
}

// A blue square "ok" with a hint, and a green one without; the hint places a red bar of its
// own at (300, 400).
constexpr const char* hinted = R"(
    <Dialog>
      <Control type="SWATCH" id="ok" left="100" top="100" width="20" height="20" color="ff0000ff"
               mouse_hold_delay="0.3"/>
      <Control type="SWATCH" id="plain" left="200" top="100" width="20" height="20"
               color="ff00ff00"/>
      <Hint control_id="ok">
        <Control type="SWATCH" id="tip" left="300" top="400" width="30" height="10"
                 color="ffff0000"/>
      </Hint>
    </Dialog>)";

TEST_F(DialogScreen, HintShowsAfterTheHoldDelayWhereItPlacesItselfAndGoesOnLeave)
{
    const auto dialog = make_dialog(hinted);
    dialog->ShowNow();
    _input.MoveTo(110, 110);
    Frame(*dialog, 0.1f); // the mouse enters
    Frame(*dialog, 0.1f);
    Frame(*dialog, 0.1f);
    EXPECT_EQ(RgbAt(315, 405), 0u) << "0.2 s of rest: no hint yet";
    EXPECT_EQ(RgbAt(110, 110), 0x0000FFu);
    Frame(*dialog, 0.15f);
    EXPECT_EQ(RgbAt(315, 405), 0xFF0000u) << "past the hold delay";
    EXPECT_EQ(RgbAt(110, 110), 0x0000FFu) << "drawn over its dialog, not instead of it";
    Frame(*dialog, 0.1f);
    EXPECT_EQ(RgbAt(315, 405), 0xFF0000u);

    _input.MoveTo(210, 110);
    Frame(*dialog, 0.1f);
    EXPECT_EQ(RgbAt(315, 405), 0u) << "gone when the mouse left";
    EXPECT_EQ(RgbAt(210, 110), 0x00FF00u);
    for (int i = 0; i < 10; ++i)
        Frame(*dialog, 0.1f);
    EXPECT_EQ(RgbAt(315, 405), 0u) << "a control without a hint shows none";
    EXPECT_FALSE(dialog->GetHinter().GetHint());
}

} // namespace
} // namespace ovra::test
