/*
 * Tests the track bar control: a dragged thumb gives the value under the pointer over the bar's
 * travel, arrows step and clamp, an empty range or a bar with no travel keeps the minimum, the
 * thumb keeps the kind's offset, and a tiled back ends with a cut tile. The fixture registers
 * solid sprites, builds each bar from a kind at (100, 100) through Make, and drives it with
 * presses, moves and releases through Drag. Events are read with events.Take, which the tests also
 * call just to drop what came before.
 */
#include "control_draw_fixture.h"

#include "gui/controls/glyph.h"
#include "gui/controls/track_bar.h"
#include "gui/widget/gui_dialog.h"
#include "systems/controls/impl/controls_system_impl.h"
#include "objects/sprite.h"

#include <boost/make_shared.hpp>

using namespace controls_test;

namespace {

// A 20 by 20 thumb glyph, with the attributes given.
std::string thumb(const std::string& attributes = "")
{
    // The attributes go inside the opening tag, so the empty default gives a thumb with no margin
    // or offset.
    return R"(<ThumbGlyph width="20" height="20" )" + attributes +
           R"(><Sprite normal="thumb"/></ThumbGlyph>)";
}

class TrackBar : public ControlDrawTest {
protected:
    void SetUp() override
    {
        ControlDrawTest::SetUp();
        // The sprite colours are what the pixel checks in Draw look for: blue track, green thumb,
        // red arrows.
        AddSolidSprite("track", 10, 10, blue);
        AddSolidSprite("thumb", 20, 20, green);
        AddSolidSprite("arrow", 20, 20, red);
    }
    // A bar of the kind's children at (100, 100) on 0..100 in steps of 10.
    boost::shared_ptr<CGuiTrackBar> Make(const std::string& kind, const std::string& size,
                                         const char* range = R"(min="0" max="100" step="10")")
    {
        // The kind is registered before the control is built, so that kind="k" resolves to it.
        kinds.AddTrackBar(R"(<Kind name="k" )" + size + ">" + kind + "</Kind>");
        return boost::make_shared<CGuiTrackBar>(
            element(R"(<Control id="volume" kind="k" left="100" top="100"><Value )" +
                    std::string(range) + "/></Control>"),
            &events);
    }
    // Presses at (x, 110), moves to each of the x's, releases at the last.
    void Drag(CGuiTrackBar& bar, int from, std::initializer_list<int> to)
    {
        // The y of 110 lies inside the bar's rows 100 to 120, so every press and move falls on the
        // bar.
        Mouse(bar, from, 110, true);
        int x = from;
        for (int next : to)
            Mouse(bar, x = next, 110, true);
        Mouse(bar, x, 110, false);
    }
};

TEST_F(TrackBar, DraggedThumbGivesTheValueUnderThePointer)
{
    struct Case {
        const char* thumb_attributes;
        float width;
        int press, release; // pointer x
        int value;
    };
    // Without margins the travel is 220 - 20 = 200 and value 0 puts the thumb centre at 100 + 10 =
    // 110. With margins 10,10 the travel is 200 - 20 - 20 = 160 from 120, so 161 gives 41 / 160 *
    // 100 = 25.6, which becomes 25.
    const Case cases[] = {
        // A travel of 200 from 110: +100 pixels is half the range.
        {"", 220, 110, 210, 50},
        // 200 wide with margins 10 and 10: a travel of 160 from 120.
        {R"(margin="10,10")", 200, 120, 200, 50},
        {R"(margin="10,10")", 200, 120, 105, 0},   // before the start: raised to the minimum
        {R"(margin="10,10")", 200, 120, 299, 100}, // beyond the end
        {R"(margin="10,10")", 200, 120, 161, 25},  // truncated toward zero
    };
    for (const Case& c : cases) {
        const auto bar = Make(R"(<Back sprite="track"/>)" + thumb(c.thumb_attributes),
                              "width=\"" + std::to_string(c.width) + "\" height=\"20\"");
        Drag(*bar, c.press, {c.release});
        EXPECT_EQ(bar->GetValue(), c.value) << c.thumb_attributes << " to " << c.release;
    }
    // The thumb stands centred on its value.
    const auto bar = Make(R"(<Back sprite="track"/>)" + thumb(), R"(width="220" height="20")");
    // Drops the events from building the bar, so only the drag's events are compared.
    events.Take();
    Drag(*bar, 110, {160, 210});
    // The press gives "enter", and each of the two moves gives a "track"; the release adds
    // nothing.
    EXPECT_EQ(events.Take(),
              (std::vector<std::string>{"enter", "track", "track"}));
    Draw(*bar, [&] {
        // At value 50 the thumb spans x 200 to 220, so 210 is green, while 190 shows the blue
        // track behind it.
        EXPECT_EQ(RgbAt(210, 110), green);
        EXPECT_EQ(RgbAt(190, 105), blue);
    });
}

// In a dialog the bar keeps the mouse while the button is held: the thumb follows the pointer
// off the bar until the release.
TEST_F(TrackBar, ThumbFollowsThePointerOffTheBarInADialog)
{
    // The filled controls let the dialog create its TRACKBAR child. They are cleared and the
    // factory destroyed at the end, in that order.
    const auto factory = engine_impl::CreateControlsSystem();
    engine::controls.Fill(factory->GetControls());
    kinds.AddTrackBar(R"(<Kind name="k" width="220" height="20"><Back sprite="track"/>)" +
                      thumb() + "</Kind>");
    const auto dialog = boost::make_shared<CGuiDialog>(
        element(R"(<Dialog><Control type="TRACKBAR" id="volume" kind="k" left="100" top="100">
            <Value max="100" step="1"/></Control></Dialog>)"),
        &events, WIDGET_SHOWN);
    const auto bar = dialog->FindChild<CGuiTrackBar>("volume");
    ASSERT_TRUE(bar);
    // A move without a button comes first, so the press at the thumb's centre follows an entry.
    Mouse(*dialog, 110, 110, false);
    Mouse(*dialog, 110, 110, true);
    EXPECT_TRUE(bar->GetThumb()->IsPressed());
    // (160 - 110) / 200 * 100 = 25, even though y 300 is far off the bar.
    Mouse(*dialog, 160, 300, true);
    EXPECT_EQ(bar->GetValue(), 25) << "far below the bar";
    Mouse(*dialog, 1000, 300, true);
    EXPECT_EQ(bar->GetValue(), 100);
    Mouse(*dialog, 1000, 300, false);
    EXPECT_FALSE(bar->GetThumb()->IsPressed());
    // After the release, the pointer going back to 110 must not move the thumb.
    Mouse(*dialog, 110, 300, false);
    EXPECT_EQ(bar->GetValue(), 100) << "the drag ended with the release";
    engine::controls.Clear();
    factory->Destroy();
}

TEST_F(TrackBar, ArrowsStepByTheStepAndClamp)
{
    const auto bar = Make(R"(<Back sprite="track"/><LeftGlyph width="20" height="20"><Sprite normal="arrow"/></LeftGlyph>
        <RightGlyph width="20" height="20"><Sprite normal="arrow"/></RightGlyph>)" + thumb(R"(margin="20,20")"),
                          R"(width="200" height="20")");
    // Travel is 200 - 20 - 20 (arrows) - 20 (thumb) = 140, and the right arrow starts at 100 + 200
    // - 20 = 280.
    EXPECT_EQ(bar->GetTrackLength(), 140.0f);
    EXPECT_EQ(bar->GetSecondArrow()->GetLeft(), 280.0f);
    // Each click on the right arrow adds one step of 10.
    Click(*bar, 290, 110);
    Click(*bar, 290, 110);
    EXPECT_EQ(bar->GetValue(), 20);
    Click(*bar, 105, 110);
    EXPECT_EQ(bar->GetValue(), 10);
    bar->SetValue(150);
    EXPECT_EQ(bar->GetValue(), 100);
    events.Take();
    Click(*bar, 290, 110);
    EXPECT_EQ(bar->GetValue(), 100);
    bar->SetValue(100);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{})) << "no change, no event";
    // Of the calls since the last take, only SetValue(-3) changes the value, from 100 to 0, and
    // the left-arrow click at the minimum keeps it 0. One "track" is logged.
    bar->SetValue(-3);
    Click(*bar, 105, 110);
    EXPECT_EQ(bar->GetValue(), 0);
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"track"}));
    // A click on the track jumps there and drags on from it.
    Mouse(*bar, 200, 110, true);
    // The track starts at 100 + 20 + 10 = 130, so x 200 gives 70 / 140 * 100 = 50.
    EXPECT_EQ(bar->GetValue(), 50);
    EXPECT_TRUE(bar->GetThumb()->IsPressed());
    Mouse(*bar, 200, 110, false);
    EXPECT_FALSE(bar->GetThumb()->IsPressed());
    // A disabled bar disables its parts.
    bar->Disable();
    EXPECT_FALSE(bar->GetThumb()->IsEnabled());
    bar->Enable();
    EXPECT_TRUE(bar->GetFirstArrow()->IsEnabled());
}

TEST_F(TrackBar, EmptyRangeOrNoTravelKeepsTheMinimum)
{
    // min equals max, so SetValue(9) and any drag leave 5.
    const auto single = Make(R"(<Back sprite="track"/>)" + thumb(), R"(width="220" height="20")",
                             R"(min="5" max="5" step="1")");
    single->SetValue(9);
    EXPECT_EQ(single->GetValue(), 5);
    EXPECT_EQ(single->GetThumb()->GetLeft(), 100.0f) << "the thumb stands at the start";
    Drag(*single, 110, {200, 300});
    EXPECT_EQ(single->GetValue(), 5);

    // A bar as wide as its thumb has no travel: drags keep 0 and SetValue leaves the thumb at the
    // start.
    const auto cramped = Make(R"(<Back sprite="track"/>)" + thumb(), R"(width="20" height="20")");
    EXPECT_EQ(cramped->GetTrackLength(), 0.0f);
    Drag(*cramped, 110, {150, 400});
    EXPECT_EQ(cramped->GetValue(), 0);
    cramped->SetValue(60);
    EXPECT_EQ(cramped->GetThumb()->GetLeft(), 100.0f);
}

TEST_F(TrackBar, ThumbKeepsTheKindsOffsetOnEveryPlacement)
{
    const auto across = Make(thumb(R"(offset="0,-5")"), R"(width="220" height="20")");
    // An offset of -5 lifts the thumb's top from 100 to 95.
    EXPECT_EQ(across->GetThumb()->GetTop(), 95.0f);
    across->SetValue(50);
    EXPECT_EQ(across->GetThumb()->GetPosition(), core::point(200, 95));

    // A vertical bar 220 high with a 20-high thumb travels 200 downward, so value 10 of 10 puts
    // the thumb's top at 300.
    kinds.AddTrackBar(R"(<Kind name="v" vertical="1" width="20" height="220">)" +
                      thumb(R"(offset="3,0")") + "</Kind>");
    const auto down = boost::make_shared<CGuiTrackBar>(
        element(R"(<Control kind="v" left="100" top="100"><Value max="10" step="1"/></Control>)"),
        nullptr);
    down->SetValue(10);
    EXPECT_EQ(down->GetThumb()->GetPosition(), core::point(103, 300));
    // After the bar moves, placements still add the offset: x 150 + 3 = 153.
    down->SetPosition(150, 100);
    down->SetValue(0);
    EXPECT_EQ(down->GetThumb()->GetPosition(), core::point(153, 100));
}

TEST_F(TrackBar, TiledBackEndsWithACutTile)
{
    AddSolidSprite("tile", 30, 10, blue);
    // Tiles 30 wide over width 100 give 30 + 30 + 30 + 10, so there are four pieces and the last
    // is cut to 10.
    const auto bar = Make(R"(<Back sprite="tile" tiled="1" margin="0,0"/>)", R"(width="100" height="10")");
    ASSERT_EQ(bar->GetBack().size(), 4u);
    EXPECT_EQ(bar->GetBack().back()->GetWidth(), 10.0f);
    EXPECT_EQ(bar->GetBack().back()->GetTextureRect(), core::rect(0, 0, 10, 10));
    Draw(*bar, [&] {
        // Exactly 100 blue pixels, the bar's width, so the cut tile draws no further than x 200.
        EXPECT_EQ(CountInRow(105, 90, 220, blue), 100);
    });
    EXPECT_EQ(bar->GetBounds(), core::rect(100, 100, 200, 110));

    // A back picture without extent is stretched rather than repeated forever.
    const auto empty = Make(R"(<Back sprite="unknown" tiled="1"/>)", R"(width="100" height="10")");
    // A sprite without extent would need endless tiles, so a single stretched piece is made.
    EXPECT_EQ(empty->GetBack().size(), 1u);
}

} // namespace
