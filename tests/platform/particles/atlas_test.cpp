/*
 * Tests pack_atlases, which places groups of frame rectangles on fixed-size pages with padding
 * between them. Tests build_atlases, which does the same for the frames of loaded emitters and
 * binds each particle type to its page. The shared checker expect_sound_layout asserts what every
 * layout must keep. The other tests pin down page counts under padding, oversized frames and
 * groups, equal frames stored once, and pages of impossible size.
 */
#include "effect_source.h"

#include "particles/atlas.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace particles {
namespace {

using Groups = std::vector<std::vector<FrameDesc>>;

// Padded rectangles overlap when each starts before the other's end plus padding. With padding 1,
// frames at x 0 and x 10, both 10 wide, overlap; at x 11 they do not.
bool overlap(const FramePlacement& a, const FramePlacement& b, int padding)
{
    return a.x < b.x + b.width + padding && b.x < a.x + a.width + padding && a.y < b.y + b.height + padding &&
           b.y < a.y + a.height + padding;
}

// Everything a layout must hold whatever it was given: placed frames lie inside their page,
// apart by the padding unless they are the same stored image, a group shares one page, the
// pages list exactly the placed images, and texture coordinates match the pixels.
void expect_sound_layout(const Groups& groups, const AtlasLayout& layout, int width, int height, int padding)
{
    ASSERT_EQ(layout.groups.size(), groups.size());
    // Each unfit entry must match the frame it names and appear only once. The set then marks
    // which frames must read as unplaced.
    std::set<std::pair<std::size_t, std::size_t>> unfit;
    for (const UnfitFrame& u : layout.unfit) {
        EXPECT_EQ(u.desc, groups[u.group][u.frame]);
        EXPECT_TRUE(unfit.emplace(u.group, u.frame).second);
    }
    std::vector<std::pair<FramePlacement, FrameDesc>> placed;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        std::set<int> pages;
        for (std::size_t f = 0; f < groups[g].size(); ++f) {
            const FramePlacement& p = layout.groups[g][f];
            EXPECT_NE(p.placed(), unfit.count({g, f}) == 1) << g << "/" << f;
            if (!p.placed())
                continue;
            pages.insert(p.page);
            ASSERT_LT(p.page, static_cast<int>(layout.pages.size()));
            EXPECT_EQ(p.width, groups[g][f].width);
            EXPECT_EQ(p.height, groups[g][f].height);
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x + p.width, width);
            EXPECT_LE(p.y + p.height, height);
            // Texture coordinates are pixel edges over the page size. A 32-high frame at y 0 on a
            // 128-high page has bottom 0.25.
            EXPECT_EQ(p.left, static_cast<float>(p.x) / static_cast<float>(width));
            EXPECT_EQ(p.bottom, static_cast<float>(p.y + p.height) / static_cast<float>(height));
            placed.emplace_back(p, groups[g][f]);
        }
        EXPECT_LE(pages.size(), 1u) << "group " << g << " spans pages";
    }
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const auto& [a, da] = placed[i];
            const auto& [b, db] = placed[j];
            if (a.page != b.page)
                continue;
            // Equal descriptions on one page must share one position and skip the padding check.
            // Any other pair must stay apart by the padding.
            if (da == db)
                EXPECT_TRUE(a.x == b.x && a.y == b.y) << "an equal frame is stored once per page";
            else
                EXPECT_FALSE(overlap(a, b, padding)) << da.image << " and " << db.image;
        }

    std::map<int, std::set<std::tuple<std::string, int, int, int, int>>> expected_images;
    for (const auto& [p, d] : placed)
        expected_images[p.page].insert({d.image, p.x, p.y, p.width, p.height});
    for (std::size_t page = 0; page < layout.pages.size(); ++page) {
        EXPECT_EQ(layout.pages[page].width, width);
        EXPECT_EQ(layout.pages[page].height, height);
        std::set<std::tuple<std::string, int, int, int, int>> images;
        for (const AtlasImage& image : layout.pages[page].images)
            images.insert({image.image, image.x, image.y, image.width, image.height});
        // Comparing the set's size with the list's size catches an image listed twice on a page.
        EXPECT_EQ(images.size(), layout.pages[page].images.size());
        EXPECT_EQ(images, expected_images[static_cast<int>(page)]);
    }
}

TEST(Atlas, RandomFramesArePlacedWithoutOverlapInsideThePages)
{
    std::mt19937 random(12345);
    // Groups hold 0 to 4 frames with sides of 1 to 90. Names 0, 20 and 40 get width 300, wider
    // than the 256-pixel page, so those must always be unfit.
    std::uniform_int_distribution<int> side(1, 90), count(0, 4), pick(0, 59);
    for (int padding : {0, 1, 2}) {
        Groups groups(150);
        for (auto& group : groups)
            for (int i = count(random); i > 0; --i) {
                // A shared name pool so that some frames repeat; a few frames too large for a page.
                const int name = pick(random);
                const bool huge = name % 20 == 0;
                group.push_back({"img" + std::to_string(name) + ".png", huge ? 300 : side(random), side(random)});
            }
        const AtlasLayout layout = pack_atlases(groups, 256, 256, padding);
        expect_sound_layout(groups, layout, 256, 256, padding);
        for (const UnfitFrame& u : layout.unfit)
            EXPECT_EQ(u.desc.width, 300) << "only frames larger than a page are left out";
        // With 150 groups and this seed, some oversized names are drawn, and one page cannot hold
        // everything.
        EXPECT_FALSE(layout.unfit.empty());
        EXPECT_GT(layout.pages.size(), 1u);
    }
}

struct PageCountCase {
    int side;
    int padding;
    std::size_t pages;
};

class PageCount : public ::testing::TestWithParam<PageCountCase> {};

TEST_P(PageCount, PaddingDecidesWhetherFramesShareAPage)
{
    Groups groups;
    for (int i = 0; i < 4; ++i)
        groups.push_back({{"f" + std::to_string(i), GetParam().side, GetParam().side}});
    const AtlasLayout layout = pack_atlases(groups, 256, 256, GetParam().padding);
    expect_sound_layout(groups, layout, 256, 256, GetParam().padding);
    EXPECT_EQ(layout.pages.size(), GetParam().pages);
    EXPECT_TRUE(layout.unfit.empty());
}

// Four squares, one per group, go on 256-pixel pages. Two 128 sides fill 256 exactly, so with no
// padding all four share a page. Padding 1 needs 257, so each square gets its own page. 127 + 1 +
// 127 = 255 fits. A 256 frame fills a page even with padding 5, so padding is not needed at page
// edges.
INSTANTIATE_TEST_SUITE_P(Cases, PageCount,
                         ::testing::Values(PageCountCase{128, 0, 1}, PageCountCase{128, 1, 4},
                                           PageCountCase{127, 1, 1}, PageCountCase{256, 0, 4},
                                           PageCountCase{256, 5, 4}));

TEST(Atlas, AGroupLargerThanAPageKeepsWhatFitsAndReportsTheRest)
{
    // Group 1 must share one page: big1 and small fit there, while big2 and big3 are reported. The
    // 257-wide frame cannot fit any page alone, yet its group-mate is still placed.
    const Groups groups = {
        {{"a", 40, 40}},
        {{"big1", 200, 200}, {"big2", 200, 200}, {"small", 30, 30}, {"big3", 200, 190}},
        {{"wide", 257, 10}, {"ok", 10, 10}},
    };
    const AtlasLayout layout = pack_atlases(groups, 256, 256, 1);
    expect_sound_layout(groups, layout, 256, 256, 1);
    std::set<std::string> unfit;
    for (const UnfitFrame& u : layout.unfit)
        unfit.insert(u.desc.image);
    EXPECT_EQ(unfit, (std::set<std::string>{"big2", "big3", "wide"}));
    EXPECT_TRUE(layout.groups[1][2].placed());
    EXPECT_TRUE(layout.groups[2][1].placed());
}

TEST(Atlas, EqualFramesInAPageAreStoredOnce)
{
    // a.png at 32×32 in groups 0 and 1 is one stored copy. At 16×16 it is a separate image, so the
    // page holds three.
    const Groups groups = {{{"a.png", 32, 32}}, {{"a.png", 32, 32}, {"b.png", 16, 16}}, {{"a.png", 16, 16}}};
    const AtlasLayout layout = pack_atlases(groups, 128, 128, 1);
    ASSERT_EQ(layout.pages.size(), 1u);
    EXPECT_EQ(layout.pages[0].images.size(), 3u) << "the same image at another size is another frame";
    EXPECT_EQ(layout.groups[0][0].x, layout.groups[1][0].x);
    EXPECT_EQ(layout.groups[0][0].y, layout.groups[1][0].y);
}

// Also pages too large for any device, whose arithmetic would overflow.
TEST(Atlas, NothingIsPlacedOnPagesOfNoSize)
{
    const Groups groups = {{{"a", 1, 1}}};
    // A zero page, INT_MAX sides, or one side of 65537 all give no pages, and the lone frame is
    // reported unfit.
    const std::pair<int, int> sizes[] = {{0, 0}, {INT_MAX, INT_MAX}, {65537, 16}, {16, 65537}};
    for (const auto& [width, height] : sizes) {
        const AtlasLayout layout = pack_atlases(groups, width, height, 1);
        EXPECT_TRUE(layout.pages.empty()) << width << "x" << height;
        EXPECT_EQ(layout.unfit.size(), 1u) << width << "x" << height;
    }
}

TEST(Atlas, BuildingBindsEveryParticleTypeToItsPage)
{
    // On 128-pixel pages with padding 1, the 100-pixel a.png and the 120-pixel c.png cannot share,
    // which makes two pages. d.png, 300 wide, is the only unfit frame. a.png, used by both
    // emitters, is stored once. The frameless particle type gets no texture.
    const std::string xml = test::effect_document(R"(
        <Emitter name="one">
          <SubEmitter>
            <ParticleType><Frame image="a.png" width="100" height="100"/><Frame image="b.png" width="20" height="20"/></ParticleType>
            <ParticleType/>
          </SubEmitter>
        </Emitter>
        <Emitter name="two">
          <SubEmitter><ParticleType><Frame image="c.png" width="120" height="120"/></ParticleType></SubEmitter>
          <SubEmitter><ParticleType><Frame image="d.png" width="300" height="10"/><Frame image="a.png" width="100" height="100"/></ParticleType></SubEmitter>
        </Emitter>)");
    Emitter one = test::load_emitter(xml, "one", 1);
    Emitter two = test::load_emitter(xml, "two", 1);
    Emitter* emitters[] = {&one, &two};
    // build_atlases writes placements and texture ids into the emitters' particle types, which the
    // checks below read back.
    const AtlasBuild build = build_atlases(emitters, 128, 128, 1);

    ASSERT_EQ(build.pages.size(), 2u);
    const ParticleType& framed = one.sub_emitter(0).type(0);
    EXPECT_EQ(framed.texture_id(), framed.frame_placement(0).page);
    EXPECT_EQ(framed.frame_placement(1).page, framed.texture_id());
    EXPECT_EQ(one.sub_emitter(0).type(1).texture_id(), -1) << "no frames, no texture";
    const ParticleType& large = two.sub_emitter(0).type(0);
    EXPECT_NE(large.texture_id(), framed.texture_id()) << "100 and 120 pixels do not share 128";
    const ParticleType& partly = two.sub_emitter(1).type(0);
    EXPECT_FALSE(partly.frame_placement(0).placed());
    EXPECT_EQ(partly.texture_id(), partly.frame_placement(1).page);
    EXPECT_EQ(partly.frame_placement(1).x, framed.frame_placement(0).x) << "a.png stored once";

    ASSERT_EQ(build.unfit.size(), 1u);
    EXPECT_EQ(build.unfit[0].emitter, "two");
    EXPECT_EQ(build.unfit[0].sub_emitter, 1u);
    EXPECT_EQ(build.unfit[0].type, 0u);
    EXPECT_EQ(build.unfit[0].frame, 0u);
    EXPECT_EQ(build.unfit[0].desc.image, "d.png");

    // A duplicate keeps the placements of the emitter it was made from.
    const Emitter copy = two.duplicate(5);
    EXPECT_EQ(copy.sub_emitter(1).type(0).frame_placement(1).x, partly.frame_placement(1).x);
}

} // namespace
} // namespace particles
