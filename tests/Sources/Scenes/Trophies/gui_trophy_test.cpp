#include "Scenes/Trophies/gui_trophy.h"

#include "game/test_particle_effects.h"
#include "gui_scene_fixture.h"
#include "stepped_loop.h"
#include "test_particles.h"
#include "xml_text.h"

#include "objects/sprite.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kGold = 0xFFD000;
constexpr uint32_t kGrey = 0x808080;

struct HeardEvents : ovra::IGuiEventReceiver {
    std::vector<std::string> heard;
    void OnControlEnter(ovra::CGuiControl*) override { heard.push_back("enter"); }
    void OnControlLeave(ovra::CGuiControl*) override { heard.push_back("leave"); }
    void OnControlButtonDown(ovra::CGuiControl*, int32_t button) override
    {
        heard.push_back("down " + std::to_string(button));
    }
};

// A trophy at (40, 40): gold when won, grey when not, a white highlight of the same size.
class Trophy : public ovra::test::GuiSceneTest {
protected:
    void SetUp() override
    {
        GuiSceneTest::SetUp();
        particles.emplace(ovra::test::kTestParticleEffects);
        for (const auto& [name, rgb] : {std::pair<const char*, uint32_t>{"gold", kGold},
                                        {"grey", kGrey}, {"glow", 0xFFFFFF}}) {
            sprites->AddSolidTexture(name, 20, 20, 0xFF000000u | rgb);
            sprites->LoadScript(std::string(name) + ".xml",
                                std::string("<Sprite alias=\"") + name + "\" texture=\"" + name +
                                    "\" rect=\"0, 0, 20, 20\"/>");
        }
    }
    void TearDown() override
    {
        trophy.reset();
        particles.reset();
        GuiSceneTest::TearDown();
    }

    void Make(const std::string& appear)
    {
        trophy.emplace(XmlElement(R"(<Control id="first_win" left="40" top="40" hint_offset="5, -10">
              <Sprites enabled="gold" disabled="grey" hover_enabled="glow" hover_disabled="glow"/>
              )" + appear + "</Control>",
                                  "Control"),
                       &events);
    }
    // Frames of 0.1 s on the stepped loop's clock.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            time_ms += 100;
            loop.SetTime(time_ms);
            trophy->Update(0.1f);
        }
    }
    uint32_t Shown()
    {
        DrawFrame([&] { trophy->Render(); });
        return FrameRgb(50, 50);
    }

    std::optional<ovra::test::TestParticles> particles;
    SteppedLoop loop;
    int time_ms = 0;
    HeardEvents events;
    std::optional<CGuiTrophy> trophy;
};

TEST_F(Trophy, ShowsWonOrNotWon)
{
    Make("");
    EXPECT_EQ(Shown(), kGrey);
    EXPECT_EQ(trophy->GetBounds(), ovra::core::rect(40, 40, 60, 60));
    EXPECT_EQ(trophy->GetHintOffset(), ovra::core::point(5, -10));
    EXPECT_TRUE(trophy->IsPointInside(45, 45));
    EXPECT_FALSE(trophy->IsPointInside(65, 45));
    trophy->SetEnabled(true);
    EXPECT_TRUE(trophy->IsEnabled());
    EXPECT_FALSE(trophy->IsAppearing());
    EXPECT_EQ(Shown(), kGold);
    trophy->SetDisabled();
    EXPECT_EQ(Shown(), kGrey);
    trophy->OnRightDown();
    EXPECT_EQ(events.heard, std::vector<std::string>{"down 1"});
}

// No fade-out time: the grey picture goes at once; after the delay the gold one is there at
// once; the show ends with its effect.
TEST_F(Trophy, TheAppearShowSwapsThePicturesAfterItsDelay)
{
    Make(R"(<Appear emitter="spark" offset="10, 10" enabled_delay="0.3"/>)");
    trophy->SetEnabled(false);
    EXPECT_TRUE(trophy->IsAppearing());
    EXPECT_EQ(Shown(), 0u);
    // The mouse is not heard during the show.
    trophy->OnMouseEnter();
    trophy->OnMouseLeave();
    EXPECT_TRUE(events.heard.empty());
    Run(2);
    EXPECT_EQ(Shown(), 0u);
    Run(2);
    EXPECT_EQ(Shown(), kGold);
    Run(10);
    EXPECT_FALSE(trophy->IsAppearing());
    EXPECT_EQ(Shown(), kGold);
}

// The effect ends (0.5 s) long before the delay (2 s): the trophy is still shown as won.
TEST_F(Trophy, AShowWhoseEffectEndsEarlyStillShowsTheTrophyWon)
{
    Make(R"(<Appear emitter="spark" enabled_delay="2" disabled_disappear_time="0.2"/>)");
    trophy->SetEnabled(false);
    Run(10);
    EXPECT_FALSE(trophy->IsAppearing());
    EXPECT_EQ(Shown(), kGold);

    // Won at once during a show: the show ends with the picture opaque.
    trophy->SetDisabled();
    trophy->SetEnabled(false);
    trophy->SetEnabled(true);
    Run(1);
    EXPECT_FALSE(trophy->IsAppearing());
    EXPECT_EQ(Shown(), kGold);
}

// Leaving half-way through the highlight's fade-in fades out from where it got.
TEST_F(Trophy, TheHighlightFadesUnderTheMouse)
{
    CGuiTrophy::_hover_enter_time = 1.0f;
    CGuiTrophy::_hover_leave_time = 1.0f;
    Make("");
    trophy->OnMouseEnter();
    Run(5);
    const uint32_t half = Shown();
    EXPECT_GT(half & 0xFF, kGrey & 0xFF);
    EXPECT_LT(half & 0xFF, 0xF0u);
    trophy->OnMouseLeave();
    Run(1);
    const uint32_t after_leave = Shown();
    EXPECT_LT(after_leave & 0xFF, half & 0xFF);
    EXPECT_GT(after_leave & 0xFF, (kGrey & 0xFF) + 10);
    Run(10);
    EXPECT_EQ(Shown(), kGrey);
    EXPECT_EQ(events.heard, (std::vector<std::string>{"enter", "leave"}));
    CGuiTrophy::_hover_enter_time = 0.0f;
    CGuiTrophy::_hover_leave_time = 0.0f;
}

} // namespace
