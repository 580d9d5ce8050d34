/*
 * Tests the game's own GUI controls, drawn by a real device over a black frame. It covers
 * registration in the controls factory by type name, the invisible mouse area, the progress
 * emitter whose particles show only where a bar is filled, the beam with its fade and moving
 * emitter, and the time winder's clock label. GameControls loads the test particle effects and a
 * solid red sprite, builds each control from inline XML, and reads pixel colours back from the
 * drawn frame. ProgressEmitter adds a dialog holding a progress bar, which the emitter finds by
 * id. The particle state sits in an optional member, reset before the scene fixture tears down.
 */
#include "game/test_particle_effects.h"
#include "Scenes/Trophies/gui_trophy.h"
#include "game_controls.h"
#include "gui_area.h"
#include "gui_beam.h"
#include "gui_progress_emitter.h"
#include "gui_time_winder.h"

#include "fake_input.h"
#include "gui_scene_fixture.h"
#include "test_rgb.h"
#include "test_particles.h"

#include "gui/controls/progress_bar.h"
#include "gui/widget/gui_dialog.h"
#include "objects/emitter.h"
#include "objects/sprite.h"
#include "systems/controls/impl/controls_system_impl.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using ovra::core::point;
using ovra::core::rect;

// Particle effects advance in steps of 33 ms.
constexpr float kStep = 0.04f;

// The effect definitions include the "dot" and "spark" emitters named in the XML below.
const char* const kEffects = ovra::test::kTestParticleEffects;

// Selects the root element of whatever text is given, whatever its tag.
ovra::CXmlNode element(const std::string& text)
{
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(text, true));
    return file->SelectNode("*");
}

// A dialog that, when asked, stays in its opening transition once shown.
class OpeningDialog : public ovra::CGuiDialog {
public:
    OpeningDialog() : CGuiDialog(nullptr) {}
    // When opens is true, a shown dialog stays in its opening transition until FinishShowing is
    // called.
    bool BeginShowTransition() override { return opens; }
    bool opens = false;
};

// Records events in the order they arrive, so a test can compare the whole sequence.
struct HeardEvents : ovra::IGuiEventReceiver {
    std::vector<std::string> heard;
    void OnControlEnter(ovra::CGuiControl*) override { heard.push_back("enter"); }
    void OnControlLeave(ovra::CGuiControl*) override { heard.push_back("leave"); }
    void OnControlHold(ovra::CGuiControl*) override { heard.push_back("hold"); }
};

// The game's controls drawn by the real device, with the particle effects above and the sprite
// "red" (16 x 16).
class GameControls : public ovra::test::GuiSceneTest {
protected:
    void SetUp() override
    {
        GuiSceneTest::SetUp();
        // The particle effects are loaded before any control can create an emitter from them.
        particles.emplace(kEffects);
        // The alpha byte is forced to 0xFF, so the sprite draws fully opaque red.
        sprites->AddSolidTexture("red", 16, 16, 0xFF000000u | kRed);
        sprites->LoadScript("graphics.xml",
                            R"(<Sprite alias="red" texture="red" rect="0, 0, 16, 16"/>)");
    }
    void TearDown() override
    {
        particles.reset();
        GuiSceneTest::TearDown();
    }

    template <class Control>
    static boost::shared_ptr<Control> Make(const std::string& xml,
                                           ovra::IGuiEventReceiver* receiver = nullptr)
    {
        // Every game control is built from its XML element and an optional event receiver.
        return boost::make_shared<Control>(element(xml), receiver);
    }
    // The colours at the points with the widget drawn over black.
    std::vector<uint32_t> Shown(ovra::AWidget& widget, const std::vector<point>& points)
    {
        DrawFrame([&] { widget.IRenderableRender(); });
        std::vector<uint32_t> colors;
        for (const point& p : points)
            colors.push_back(FrameRgb(static_cast<int>(p.x), static_cast<int>(p.y)));
        return colors;
    }

    // Held in an optional so TearDown can reset it before the scene it draws into goes away.
    std::optional<ovra::test::TestParticles> particles;
};

TEST_F(GameControls, TheFactoryMakesTheGameTypesByName)
{
    // The controls system is made for this test and destroyed at its end, while each made control
    // is freed by its unique_ptr.
    const auto provider = ovra::engine_impl::CreateControlsSystem();
    ovra::IControls& controls = *provider->GetControls()._ptr;
    RegisterGameControls(controls);
    const auto made = [&](const char* type) {
        return std::unique_ptr<ovra::AWidget>(controls.CreateControl(
            element(std::string("<Control type=\"") + type + "\" emitter=\"dot\"/>"), nullptr));
    };
    EXPECT_TRUE(dynamic_cast<CGuiProgressEmitter*>(made("PROGRESSEMITTER").get()));
    EXPECT_TRUE(dynamic_cast<CGuiBeam*>(made("BEAM").get()));
    EXPECT_TRUE(dynamic_cast<CGuiArea*>(made("AREA").get()));
    EXPECT_TRUE(dynamic_cast<CGuiTimeWinder*>(made("TIMEWINDER").get()));
    EXPECT_TRUE(dynamic_cast<CGuiTrophy*>(made("TROPHY").get()));
    provider->Destroy();
}

TEST_F(GameControls, AreaIsInvisibleAndOnlyReportsTheMouse)
{
    HeardEvents events;
    const auto area =
        Make<CGuiArea>(R"(<Control left="20" top="30" width="40" height="10"/>)", &events);
    // Left 20, top 30, width 40 and height 10 give the bounds (20, 30) to (60, 40).
    EXPECT_EQ(area->GetBounds(), rect(20, 30, 60, 40));
    EXPECT_EQ(area->GetKeyboardMode(), ovra::KEYBOARD_NONE);
    EXPECT_TRUE(area->Update(0.1f));
    EXPECT_EQ(Shown(*area, {{25, 35}}), std::vector<uint32_t>{kBlack});

    ovra::test::FakeInput input;
    // The mouse goes from outside, to inside, to the inside corner (59, 39), then out at x 61. So
    // only the second move enters and the fourth leaves, and with no button held there is no hold.
    for (const point& at : {point(10, 10), point(25, 35), point(59, 39), point(61, 35)}) {
        input.MoveTo(static_cast<int>(at.x), static_cast<int>(at.y));
        area->ProcessInput(0.0f);
        input.NextFrame();
    }
    EXPECT_EQ(events.heard, (std::vector<std::string>{"enter", "leave"}));
    EXPECT_EQ(area->GetDebugInfo(ovra::CXmlNode()), "area control");
}

// The area 100..140 x 100..200 fills from its bottom as far as the bar "bar" is filled; the
// dot stands at the bottom centre (120, 200), its upper half inside the area.
class ProgressEmitter : public GameControls {
protected:
    void SetUp() override
    {
        GameControls::SetUp();
        _bar = boost::make_shared<ovra::CGuiProgressBar>(nullptr, 0.0f, 0.0f, 10.0f, 10.0f, 0);
        _bar->SetId("bar");
        // The bar is put in the dialog so the emitter can find it by id among the dialog's
        // children.
        _bar->SetParent(_dialog.get());
    }
    boost::shared_ptr<CGuiProgressEmitter> Add(const char* bar_id)
    {
        auto control = Make<CGuiProgressEmitter>(
            std::string(R"(<Control emitter="dot" left="100" top="100" width="40" height="100" )"
                        "progress_bar_id=\"") +
            bar_id + "\"/>");
        control->SetParent(_dialog.get());
        return control;
    }
    // Inside the filled part just above the bottom, below the bottom, and high in the area.
    std::vector<uint32_t> Shown()
    {
        // The first point is in the filled part, the second lies below the area where the dot's
        // lower half is cut off, and the third is high in the area, away from the dot.
        return GameControls::Shown(*_dialog, {{120, 195}, {120, 205}, {120, 120}});
    }

    boost::shared_ptr<OpeningDialog> _dialog = boost::make_shared<OpeningDialog>();
    boost::shared_ptr<ovra::CGuiProgressBar> _bar;
};

TEST_F(ProgressEmitter, DrawsOnlyThePartOfTheAreaTheBarFills)
{
    const auto control = Add("bar");
    _dialog->ShowNow();
    _dialog->IUpdatableUpdate(kStep);
    // The position is the bottom centre (100 + 40 / 2, 100 + 100); the bounds run from there by
    // the area's width and height.
    EXPECT_EQ(control->GetPosition(), point(120, 200));
    EXPECT_EQ(control->GetBounds(), rect(120, 200, 160, 300));

    const struct {
        float value;
        std::vector<uint32_t> shown;
    } cases[] = {
        {0.0f, {kBlack, kBlack, kBlack}},
        {0.5f, {kBlack, kBlack, kBlack}}, // 0.5 % of 100 is half a unit
        {50.0f, {kWhite, kBlack, kBlack}},
        {100.0f, {kWhite, kBlack, kBlack}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // At 50 the fill covers y 150 to 200, which includes 195. At 100 the point at y 120 stays
        // black because no particle reaches it, and the point below the area stays black at every
        // value.
        _bar->SetValue(c.value, false);
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(ProgressEmitter, WithoutItsBarOrWhileItsDialogOpensItShowsNothing)
{
    _bar->SetValue(100.0f, false);
    // An id that matches no bar draws nothing, even with the bar full.
    const auto lost = Add("no such bar");
    _dialog->ShowNow();
    _dialog->IUpdatableUpdate(kStep);
    EXPECT_EQ(Shown(), (std::vector<uint32_t>{kBlack, kBlack, kBlack}));
    // Removing it leaves the next emitter as the dialog's only one.
    lost->RemoveFromParent();

    const auto control = Add("bar");
    _dialog->HideNow();
    _dialog->opens = true;
    // With opens set, Show leaves the dialog in its transition, and the emitter draws nothing
    // until FinishShowing.
    _dialog->Show();
    ASSERT_TRUE(_dialog->IsShowing());
    _dialog->IUpdatableUpdate(kStep);
    EXPECT_EQ(Shown(), (std::vector<uint32_t>{kBlack, kBlack, kBlack}));
    _dialog->FinishShowing();
    _dialog->IUpdatableUpdate(kStep);
    EXPECT_EQ(Shown(), (std::vector<uint32_t>{kWhite, kBlack, kBlack}));
}

// A beam whose image sits at (10, 10) and whose effect runs from (100, 100) to (180, 140).
std::string BeamXml(const char* emitter, const char* time)
{
    // The emitter starts at offset plus start_pos, which is (100, 100), and ends at offset plus
    // end_pos, which is (180, 140). The 16 x 16 image at (10, 10) covers the point (18, 18).
    return std::string(R"(<Control sprite="red" left="10" top="10" visible="false">)") +
           R"(<Appear emitter=")" + emitter + R"(" offset="100, 100" start_pos="0, 0" )" +
           R"(end_pos="80, 40" time=")" + time + R"("/></Control>)";
}

TEST_F(GameControls, AnimatedBeamFadesInWhileItsEffectRunsAcross)
{
    const auto beam = Make<CGuiBeam>(BeamXml("dot", "0.5"));
    EXPECT_FALSE(beam->IsVisible());
    beam->Show(true, true);
    EXPECT_TRUE(beam->IsVisible());
    const auto emitter = beam->GetEmitter();
    ASSERT_TRUE(emitter);
    EXPECT_EQ(emitter->GetPosition(), point(100, 100));

    std::vector<point> way;
    std::vector<uint32_t> reds;
    for (int i = 0; i < 4; ++i) {
        // The 0.5 s run reaches its halfway point (140, 120) after the first quarter and its end
        // after the second. The one-second fade shows red 64 after 0.25 s and 255 after 1 s.
        beam->IUpdatableUpdate(0.25f);
        way.push_back(emitter->GetPosition());
        // The shift keeps the top byte of the RGB value, its red.
        reds.push_back(Shown(*beam, {{18, 18}})[0] >> 16);
    }
    EXPECT_EQ(way, (std::vector<point>{{140, 120}, {180, 140}, {180, 140}, {180, 140}}));
    EXPECT_NEAR(reds[0], 64, 2);  // a quarter of the fade's second
    EXPECT_NEAR(reds[1], 128, 2);
    EXPECT_EQ(reds[3], 255u);
    EXPECT_EQ(beam->GetSprite()->GetEffectCount(), 0) << "the fade removed itself";
    EXPECT_EQ(Shown(*beam, {{140, 120}}), std::vector<uint32_t>{kWhite})
        << "its particle, born in the first step";
    EXPECT_EQ(beam->GetEmitter(), emitter) << "kept while its particle lives";

    // Reset lets go of the emitter, and Show(false, true) hides the beam.
    beam->Reset();
    EXPECT_FALSE(beam->GetEmitter());
    beam->Show(false, true);
    EXPECT_FALSE(beam->IsVisible());
}

TEST_F(GameControls, BeamWithoutAnimationOrTimeIsOpaqueAtOnce)
{
    const auto still = Make<CGuiBeam>(BeamXml("spark", "0.5"));
    // Shown without animation, the beam makes no emitter and its sprite is fully red after one
    // step.
    still->Show(true, false);
    EXPECT_FALSE(still->GetEmitter());
    still->IUpdatableUpdate(kStep);
    EXPECT_EQ(Shown(*still, {{18, 18}}), std::vector<uint32_t>{kRed});

    // With time 0 the emitter is made but never moves. Its run still lasts 0.5 s: 0.04 plus up to
    // 0.4 is under half a second, and another 0.2 passes it.
    const auto sudden = Make<CGuiBeam>(BeamXml("spark", "0"));
    sudden->Show(true, true);
    const auto emitter = sudden->GetEmitter();
    ASSERT_TRUE(emitter);
    sudden->IUpdatableUpdate(kStep);
    EXPECT_EQ(Shown(*sudden, {{18, 18}}), std::vector<uint32_t>{kRed});
    // Never moved nor cut short: it plays its run to the end and is then let go.
    for (int i = 0; i < 4 && sudden->GetEmitter(); ++i) {
        EXPECT_EQ(emitter->GetPosition(), point(100, 100));
        sudden->IUpdatableUpdate(0.1f);
    }
    EXPECT_TRUE(sudden->GetEmitter()) << "its run lasts half a second";
    sudden->IUpdatableUpdate(0.2f);
    EXPECT_FALSE(sudden->GetEmitter());
}

// The text a winder's label shows now.
std::string ClockText(CGuiTimeWinder& winder)
{
    // The label is brought up to date with UpdateBounds before its formatted text is read.
    winder.GetLabel().UpdateBounds();
    return winder.GetLabel().GetFormattedText();
}

TEST_F(GameControls, TimeWinderShowsAClockOfWholeSeconds)
{
    // The format "%s" makes the label show exactly the text the winder gives it.
    font_locale->locale().AddString({"clock", "%s", ovra::test::TestFontLocale::FontStyle()});
    CGuiTimeWinder winder(element(R"(<Control string="clock"/>)"), nullptr);
    const struct {
        float seconds;
        const char* shown;
    } cases[] = {
        // The part of a second is dropped, as every shown time and the tourney records do.
        {59.4f, "0:59"},      {3599.6f, "59:59"},     {61.0f, "1:01"},  {0.0f, "0:00"},
        {0.5f, "0:00"},       {1.5f, "0:01"},         {100.7f, "1:40"}, {600.0f, "10:00"},
        {3600.0f, "1:00:00"}, {36061.0f, "10:01:01"}, {-5.0f, "0:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // The false argument sets the value at once, without winding toward it.
        winder.SetValue(ovra::core::variant(c.seconds), false, true);
        EXPECT_EQ(ClockText(winder), c.shown);
    }
}

TEST_F(GameControls, TimeWinderWritesItsTextOnlyWhenTheSecondChanges)
{
    font_locale->locale().AddString({"clock", "%s", ovra::test::TestFontLocale::FontStyle()});
    CGuiTimeWinder winder(element(R"(<Control string="clock" wind_speed="1"/>)"), nullptr);
    winder.SetValue(ovra::core::variant(10.0f), false, true);
    // Another text in the label stays until the shown second moves on.
    winder.GetLabel().SetParam(std::string("x"));
    winder.SetValue(ovra::core::variant(10.2f), false, true);
    EXPECT_EQ(ClockText(winder), "x");
    // Winding to 12 at speed 1 goes from 10.2 to 10.45, then 10.95, then 11.05, which is the first
    // point where the shown second changes.
    winder.SetValue(ovra::core::variant(12.0f), true, true);
    winder.IUpdatableUpdate(0.25f);
    EXPECT_EQ(ClockText(winder), "x") << "10.45 is still 10";
    winder.IUpdatableUpdate(0.5f);
    EXPECT_EQ(ClockText(winder), "x") << "10.95 is still 10";
    winder.IUpdatableUpdate(0.1f);
    EXPECT_EQ(ClockText(winder), "0:11");
}

} // namespace
