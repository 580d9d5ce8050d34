#include "Scenes/Common/epoch_selector_dialog.h"
#include "Scenes/Shop/epochs_depot.h"
#include "User/user.h"
#include "depot_providers.h"

#include "game/offline_media.h"
#include "game/panel_scene_fixture.h"
#include "test_rgb.h"
#include "test_sounds.h"
#include "xml_text.h"

#include "gui/controls/label_control.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// "dot" stands and lives long; "flash" runs half a second with one particle that lives 0.4 s.
const char* const kEpochEffects = R"(<ParticleEffects version="1">
  <Emitter name="dot" duration="1000">
    <SubEmitter><ParticleType burst="1"><Life min="100000"/>
      <Frame image="white.png" width="16" height="16"/></ParticleType></SubEmitter>
  </Emitter>
  <Emitter name="flash" duration="500">
    <SubEmitter><ParticleType burst="1"><Life min="400"/>
      <Frame image="white.png" width="16" height="16"/></ParticleType></SubEmitter>
  </Emitter>
</ParticleEffects>)";

// Epoch n at x = 40 + 100 n: its look (passed grey, current blue, ahead red) at y 200, its
// button at y 240 and the glow at y 280. The fires burn 60 and 90 above the look, the
// appear effect 60 below it.
std::string EpochSelectorText()
{
    std::string text = R"(<Dialog id="EpochSelectorDialog">
      <Settings>
        <NewEpoch appear_emitter="flash" emitter_offset="10, 70" appear_sound="appear"/>
        <CurEpoch fire_emitter="dot" left_fire_offset="10, -60" right_fire_offset="10, -90"/>
      </Settings>)";
    for (int epoch = 0; epoch < 7; ++epoch) {
        const std::string n = std::to_string(epoch);
        const std::string left = " left=\"" + std::to_string(40 + 100 * epoch) + "\"";
        text += "<Control type=\"IMAGE\" id=\"ID_EPOCH_" + n + "_P\" sprite=\"grey\"" + left + " top=\"200\"/>";
        text += "<Control type=\"IMAGE\" id=\"ID_EPOCH_" + n + "_A\" sprite=\"blue\"" + left + " top=\"200\"/>";
        text += "<Control type=\"IMAGE\" id=\"ID_EPOCH_" + n + "_D\" sprite=\"red\"" + left + " top=\"200\"/>";
        text += "<Control type=\"GLYPH\" id=\"ID_EPOCH_" + n + "_B\" kind=\"button\"" + left + " top=\"240\"/>";
        text += "<Control type=\"IMAGE\" id=\"ID_EPOCH_" + n + "_G\" sprite=\"green\"" + left + " top=\"280\"/>";
    }
    text += R"(<Control type="GLYPH" id="ID_BACK" kind="button" left="40" top="400"/>
      <Control type="GLYPH" id="ID_PLAY" kind="button" left="80" top="400"/>
      <Control type="GLYPH" id="ID_MENU" kind="button" left="120" top="400"/>
      <Control type="GLYPH" id="ID_CONTINUE" kind="button" left="160" top="400"/>
      <Control type="LABEL" id="ID_PROGRESS" string="progress" left="40" top="440"/>)";
    return text + "</Dialog>";
}

class EpochSelector : public PanelSceneTest {
protected:
    void SetUp() override
    {
        PanelSceneTest::SetUp();
        AddColourSprites(20);
        LoadKinds(R"(<Glyphs><Glyph kind="button"><Sprite normal="gold"/></Glyph></Glyphs>)");
        LoadEffects(kEpochEffects);
        media.emplace();
        media->LoadSounds({{"appear", 2.0f}});
        user = &MakeUser();
    }
    void TearDown() override
    {
        media.reset();
        PanelSceneTest::TearDown();
    }

    boost::shared_ptr<CEpochSelectorDialog> Make(unsigned epoch)
    {
        user->_i_epoch = epoch;
        return boost::make_shared<CEpochSelectorDialog>(Element(EpochSelectorText()));
    }

    // The look of each epoch (P passed, A current, D ahead, - none), with "b" after an epoch
    // whose button is live and "g" after one whose glow shows.
    static std::string Looks(const ovra::CGuiDialog& dialog)
    {
        std::string looks;
        for (int epoch = 0; epoch < 7; ++epoch) {
            const std::string id = "ID_EPOCH_" + std::to_string(epoch) + "_";
            std::string look;
            for (const char* kind : {"P", "A", "D"})
                if (dialog.FindChild(id + kind)->IsVisible())
                    look += kind;
            looks += (looks.empty() ? "" : " ") + (look.empty() ? "-" : look);
            if (dialog.FindChild(id + "B")->IsEnabled())
                looks += "b";
            if (dialog.FindChild(id + "G")->IsVisible())
                looks += "g";
        }
        return looks;
    }

    // Loudest sample of the next tenth of a second.
    float Loudness() { return test_sounds::Peak(media->Render(OfflineMedia::rate / 10), 0); }

    std::optional<OfflineMedia> media;
    CUser* user = nullptr;
};

TEST_F(EpochSelector, MarksThePassedCurrentAndComingEpochs)
{
    const struct Case {
        unsigned epoch;
        int layout;
        const char* looks;
    } cases[] = {
        {0, 0, "Abg D D D D D D"},
        {6, 0, "P P P P P P Abg"},
        {7, 0, "P P P P P P Abg"}, // every epoch done: the last one stays current
        {3, 1, "P P P A D D D"},
    };
    for (const Case& c : cases) {
        const auto selector = Make(c.epoch);
        selector->Setup(c.layout);
        selector->Show();
        EXPECT_EQ(Looks(*selector), c.looks) << c.epoch;
        const bool menu = c.layout == 0;
        EXPECT_EQ(selector->FindChild("ID_PLAY")->IsVisible(), menu) << c.epoch;
        EXPECT_EQ(selector->FindChild("ID_BACK")->IsVisible(), menu) << c.epoch;
        EXPECT_EQ(selector->FindChild("ID_MENU")->IsVisible(), !menu) << c.epoch;
        EXPECT_EQ(selector->FindChild("ID_CONTINUE")->IsVisible(), !menu) << c.epoch;
    }
}

TEST_F(EpochSelector, TellsHowManyOfTheCurrentEpochsBuildingsAreBuilt)
{
    font_locale->locale().AddString(
        ovra::SLabelText{"progress", "%d of %d", ovra::test::TestFontLocale::FontStyle()});
    // Two epochs of four buildings; their plans' puzzles need no grid.
    std::string epochs = "<Epochs>";
    for (const auto& ids : {std::vector<std::string>{"hut", "well", "wall", "gate"},
                            std::vector<std::string>{"forge", "mill", "bank", "port"}}) {
        epochs += "<Epoch>";
        for (const std::string& id : ids)
            epochs += "<Construction id='" + id +
                      "'><PlanAccess><Puzzle type='riddle'/></PlanAccess></Construction>";
        epochs += "</Epoch>";
    }
    epochs_depot_holder.Create(XmlElement(epochs + "</Epochs>", "Epochs"));
    const auto progress = [](const CEpochSelectorDialog& selector) -> std::string {
        const auto label = selector.GetChild<ovra::CGuiLabel>("ID_PROGRESS");
        if (!label->IsVisible())
            return "hidden";
        label->GetLabel().UpdateBounds();
        return label->GetLabel().GetFormattedText();
    };
    const struct Case {
        unsigned epoch;
        std::vector<std::string> bought;
        const char* shown;
    } cases[] = {
        {0, {}, "0 of 4"},
        {0, {"hut", "wall", "forge"}, "2 of 4"}, // another epoch's building counts for it only
        {1, {"hut", "forge", "mill", "bank", "port"}, "4 of 4"},
        {2, {}, "hidden"}, // every epoch done: nothing left to count
    };
    for (const Case& c : cases) {
        user->_city.constructions.clear();
        for (const std::string& id : c.bought)
            user->BuyConstruction(id);
        const auto selector = Make(c.epoch);
        selector->Show();
        EXPECT_EQ(progress(*selector), c.shown) << "epoch " << c.epoch;
    }
    epochs_depot_holder.Destroy();
}

TEST_F(EpochSelector, ClicksGiveTheirResultsByLayout)
{
    const auto selector = Make(2);
    const struct Case {
        int layout;
        const char* id;
        int result;
    } cases[] = {
        {0, "ID_BACK", 4},      {0, "ID_PLAY", 5},        {0, "ID_MENU", 6},
        {0, "ID_CONTINUE", 7},  {0, "ID_EPOCH_2_B", 5},   {0, "ID_EPOCH_2_G", 5},
        {1, "ID_EPOCH_2_B", 7}, {1, "ID_EPOCH_6_G", 7},   {1, "ID_BACK", 4},
        {1, "ID_EPOCH_2_A", 0},
    };
    for (const Case& c : cases) {
        selector->Setup(c.layout);
        selector->_result = 0;
        Click(*selector, c.id);
        EXPECT_EQ(selector->_result, c.result) << c.layout << " " << c.id;
    }
}

TEST_F(EpochSelector, MenuLayoutBurnsTheFiresBesideTheCurrentEpoch)
{
    const auto selector = Make(2); // its look at (240, 200)
    selector->Setup(0);
    selector->ShowNow();
    selector->IUpdatableUpdate(0.1f);
    DrawFrame([&] { selector->IRenderableRender(); });
    EXPECT_EQ(FrameRgb(250, 140), kWhite); // the fires, centred 10 right of its corner
    EXPECT_EQ(FrameRgb(250, 110), kWhite);
    EXPECT_EQ(FrameRgb(150, 140), kBlack); // none at the epoch before
    EXPECT_EQ(FrameRgb(245, 205), kBlue);
    EXPECT_EQ(FrameRgb(245, 285), kGreen);
    EXPECT_EQ(FrameRgb(250, 270), kBlack); // no appear effect
}

TEST_F(EpochSelector, NewEpochWaitsForTheOwnerThenPlaysItsEffectAndSound)
{
    const auto selector = Make(2);
    selector->Setup(1);
    selector->Show();
    for (int frame = 0; frame < 10; ++frame)
        selector->IUpdatableUpdate(0.1f);
    // Not enabled: the effect stands where it was shown, silent, and the epoch is not live.
    EXPECT_LT(Loudness(), 0.01f);
    DrawFrame([&] { selector->IRenderableRender(); });
    EXPECT_EQ(FrameRgb(250, 270), kWhite);
    EXPECT_EQ(FrameRgb(250, 140), kBlack);
    EXPECT_EQ(Looks(*selector), "P P A D D D D");

    selector->_is_appear_enabled = true;
    selector->IUpdatableUpdate(0.1f);
    EXPECT_GT(Loudness(), 0.5f);
    for (int frame = 0; frame < 6; ++frame)
        selector->IUpdatableUpdate(0.1f);
    EXPECT_EQ(Looks(*selector), "P P Abg D D D D");
    DrawFrame([&] { selector->IRenderableRender(); });
    EXPECT_EQ(FrameRgb(250, 270), kBlack); // the effect ran out
    EXPECT_EQ(FrameRgb(250, 140), kWhite); // and the fires took over

    // The answer fades the sound out over half a second.
    Click(*selector, "ID_CONTINUE");
    EXPECT_EQ(selector->_result, CEpochSelectorDialog::RESULT_CONTINUE);
    EXPECT_GT(Loudness(), 0.5f);
    for (int tenth = 0; tenth < 4; ++tenth)
        Loudness();
    EXPECT_LT(Loudness(), 0.01f);
}

} // namespace
