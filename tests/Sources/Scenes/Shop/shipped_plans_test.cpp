/*
 * Checks the game's shipped shop data against the puzzles it describes. PicturesOf and EffectsOf
 * collect every sprite alias and emitter name a PuzzleDescription holds, dropping empty ones, and
 * Values gathers attribute values from the shop settings XML. PlanPicture finds a sprite in the
 * plan resources script, decodes its texture file and cuts the sprite's rectangle into grid tiles
 * by ink pixels. The tests check that the jigsaw, circles and search aliases are in that script,
 * that every move plan tile has its own line work, and that every construction's puzzle opens in
 * the plan dialog with all named pictures and effects loaded and no new warning logged.
 */
#include "Scenes/Shop/Puzzles/puzzle_widget.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/Shop/plan_build_dialog.h"

#include "User/user.h"
#include "depot_providers.h"
#include "report_recorder.h"
#include "shipped_shop_fixture.h"
#include "staged_data.h"
#include "xml_text.h"

#include "core/accessors.h"
#include "imaging/decode.h"
#include "engine/magic.h"
#include "gui/controls/page_control.h"
#include "kernel/log.h"
#include "resources/sprite_cache.h"
#include "xml/xml_file.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace {

// Every picture alias the puzzle names.
std::vector<std::string> PicturesOf(const PuzzleDescription& puzzle)
{
    // Fields belonging to other puzzle kinds are left empty, which is why the empty strings are
    // erased before returning.
    std::vector<std::string> aliases{puzzle.solved_sprite, puzzle.sprite, puzzle.cards.grid_sprite};
    for (const auto& item : puzzle.jigsaw_items)
        aliases.push_back(item.sprite);
    for (const auto& item : puzzle.circles_items)
        aliases.push_back(item.sprite);
    for (const auto& item : puzzle.search_items)
        aliases.push_back(item.sprite);
    for (const auto& card : puzzle.cards.cards)
        aliases.push_back(card.sprite);
    std::erase(aliases, std::string());
    return aliases;
}

// Every particle effect the puzzle names.
std::vector<std::string> EffectsOf(const PuzzleDescription& puzzle)
{
    std::vector<std::string> names{puzzle.over_picture, puzzle.cards.match_emitter};
    for (const auto& item : puzzle.jigsaw_items)
        names.push_back(item.emitter);
    for (const auto& item : puzzle.circles_items)
        names.push_back(item.emitter);
    for (const auto& disappear : puzzle.search_disappears)
        names.push_back(disappear.emitter);
    std::erase(names, std::string());
    return names;
}

// The values of the attributes on the elements the path selects, empty ones left out.
std::set<std::string> Values(const ovra::CXmlFile& document, const std::string& path,
                             const std::vector<std::string>& attributes)
{
    // A set drops repeated values, so an alias named by several elements is checked once.
    const ovra::CXmlNodeList nodes = document.SelectNodes(path);
    std::set<std::string> values;
    for (unsigned i = 0; i < nodes.GetCount(); ++i)
        for (const std::string& attribute : attributes)
            if (std::string value = nodes.GetItem(i).GetString(attribute.c_str()); !value.empty())
                values.insert(std::move(value));
    return values;
}

class ShippedPlanDialog : public ShippedShopTest {
protected:
    // The dialog is released before the base teardown, as the shop fixture requires of widgets a
    // test makes.
    void TearDown() override
    {
        dialog.reset();
        ShippedShopTest::TearDown();
    }

    boost::shared_ptr<CPlanBuildDialog> dialog;
};

TEST(ShippedPlans, TheJigsawCirclesAndSearchPlansNameOurOwnPictures)
{
    const ReportRecorder reports;
    // The epochs are read straight from the staged XML; an error report naming epochs.xml would
    // mean an epoch was left out.
    const CEpochsDepot depot(
        XmlElement(StagedDataText("Settings/Scenes/Shop/epochs.xml"), "Epochs"), "epochs.xml");
    EXPECT_FALSE(reports.Has(ovra::core::report_error, "epochs.xml")) << "no epoch left out";
    const std::set<std::string> sprites = StagedDataNames(
        "Settings/Scenes/Shop/plan_puzzles_resources.xml", "ResourceScript", "Texture/Sprite", "alias");
    const std::set<std::string> included =
        StagedDataNames("Settings/graphics.xml", "ResourceScript", "Include", "file");
    // The plan resources script must be included from graphics.xml, or its aliases would not be
    // loaded with the game's graphics.
    EXPECT_EQ(included.count("Settings/Scenes/Shop/plan_puzzles_resources.xml"), 1u);
    EXPECT_TRUE(std::filesystem::exists(StagedDataFolder() / "Textures/plan_puzzles.png"));

    std::set<std::string> kinds;
    for (unsigned e = 0; e < depot.GetEpochCount(); ++e)
        for (const ConstructionData& construction : depot.GetEpoch(e).constructions) {
            const PuzzleDescription& puzzle = construction.puzzle;
            // Only these three kinds take their pictures from the plan resources script; other
            // puzzles are skipped.
            if (puzzle.type != "jigsaw" && puzzle.type != "circles" && puzzle.type != "search")
                continue;
            kinds.insert(puzzle.type);
            for (const std::string& alias : PicturesOf(puzzle))
                EXPECT_EQ(sprites.count(alias), 1u) << construction.id << ": " << alias;
        }
    // Every one of the three kinds must occur in the shipped epochs, so none of the checks above
    // passes with nothing to check.
    EXPECT_EQ(kinds, (std::set<std::string>{"circles", "jigsaw", "search"}));
}

// The picture of a move plan as the build draws it: the staged texture, cut to the sprite.
struct PlanPicture {
    imaging::Image image;
    ovra::core::irect rect;

    // Searches every texture's sprites for the alias and takes the first match: the sprite's rect
    // and the decoded image of its texture's whole file. An alias not found adds a failure and
    // returns an empty picture.
    static PlanPicture Of(const std::string& alias)
    {
        const ovra::CXmlNodeList textures =
            XmlElement(StagedDataText("Settings/Scenes/Shop/plan_puzzles_resources.xml"),
                       "ResourceScript")
                .SelectNodes("Texture");
        for (unsigned t = 0; t < textures.GetCount(); ++t) {
            const ovra::CXmlNodeList sprites = textures.GetItem(t).SelectNodes("Sprite");
            for (unsigned i = 0; i < sprites.GetCount(); ++i) {
                if (sprites.GetItem(i).GetString("alias") != alias)
                    continue;
                PlanPicture picture;
                picture.rect = sprites.GetItem(i).GetIntRect("rect", {});
                const std::string bytes =
                    StagedDataText(textures.GetItem(t).GetString("file"));
                std::string error;
                EXPECT_TRUE(imaging::decode(reinterpret_cast<const uint8_t*>(bytes.data()),
                                            bytes.size(), picture.image, error))
                    << alias << ": " << error;
                return picture;
            }
        }
        ADD_FAILURE() << "no sprite " << alias;
        return {};
    }

    // White line work on the blue paper: a bright red channel.
    bool IsInk(int x, int y) const
    {
        // Reads byte 2 of a four-byte pixel and takes values above 150 as ink; an index past the
        // end of the pixels counts as paper.
        const size_t at = (static_cast<size_t>(y) * image.width + static_cast<size_t>(x)) * 4;
        return at + 2 < image.pixels.size() && image.pixels[at + 2] > 150;
    }

    // The ink of tile (column, row) of a grid, pixel by pixel.
    std::vector<bool> TileInk(int column, int row, const ovra::core::ipoint& grid) const
    {
        // Integer division, so leftover pixels are left out: a rect 301 wide in a grid 4 across
        // gives tiles 75 wide, and the last column of pixels is in no tile.
        const int width = (rect.right - rect.left) / grid.x, height = (rect.bottom - rect.top) / grid.y;
        std::vector<bool> ink;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                ink.push_back(IsInk(rect.left + column * width + x, rect.top + row * height + y));
        return ink;
    }
};

// A move plan is solved by reasoning: every tile of its picture shows line work of its own and
// no two tiles look alike, so that each has one place it clearly belongs to.
TEST(ShippedPlans, EveryTileOfAMovePlanCarriesADistinctPartOfItsPicture)
{
    // Fractions of a tile's pixels: in a 75 x 75 tile of 5625 pixels, at least 141 must be ink,
    // and two tiles must differ in at least 141 pixels.
    constexpr double least_ink = 0.025, least_difference = 0.025;
    const CEpochsDepot depot(
        XmlElement(StagedDataText("Settings/Scenes/Shop/epochs.xml"), "Epochs"), "epochs.xml");
    int plans = 0;
    for (unsigned e = 0; e < depot.GetEpochCount(); ++e)
        for (const ConstructionData& construction : depot.GetEpoch(e).constructions) {
            const PuzzleDescription& puzzle = construction.puzzle;
            // A puzzle with no type counts as a move plan here.
            if (puzzle.type != "move" && !puzzle.type.empty())
                continue;
            ++plans;
            const PlanPicture picture = PlanPicture::Of(puzzle.sprite);
            std::vector<std::vector<bool>> tiles;
            // Tiles are stored row by row, so tile index a is row * parts.x + column.
            for (int row = 0; row < puzzle.parts.y; ++row)
                for (int column = 0; column < puzzle.parts.x; ++column)
                    tiles.push_back(picture.TileInk(column, row, puzzle.parts));
            for (size_t a = 0; a < tiles.size(); ++a) {
                const double ink = static_cast<double>(std::count(tiles[a].begin(), tiles[a].end(), true));
                EXPECT_GE(ink / static_cast<double>(tiles[a].size()), least_ink)
                    << construction.id << ": tile " << a << " is plain paper";
                // Each unordered pair of tiles is compared once, counting pixels where one is ink
                // and the other paper.
                for (size_t b = a + 1; b < tiles.size(); ++b) {
                    size_t differing = 0;
                    for (size_t p = 0; p < tiles[a].size(); ++p)
                        differing += tiles[a][p] != tiles[b][p];
                    EXPECT_GE(static_cast<double>(differing) / static_cast<double>(tiles[a].size()),
                              least_difference)
                        << construction.id << ": tiles " << a << " and " << b << " look alike";
                }
            }
        }
    // At least one move plan must exist, or the test would pass with nothing checked.
    EXPECT_GT(plans, 0);
}

// Each construction's puzzle, of whatever kind, opens in the plan dialog made from the game's
// data with its rules page, and every picture and effect that it, its kind's settings and the
// dialog name is loaded; showing its score warns of nothing either.
TEST_F(ShippedPlanDialog, EveryConstructionsPuzzleOpensWithItsPicturesAndEffects)
{
    // Every report the recorder catches is turned into a failure at the end, and the level-2 log
    // count taken here must not grow by then.
    const ReportRecorder reports;
    const int warnings = ovra::kernel::log->GetCount(2);
    const ovra::CXmlNode settings = file->SelectNode("Shop/Dialogs/PlanBuildDialog");
    ASSERT_TRUE(settings.IsValid());
    dialog = boost::make_shared<CPlanBuildDialog>(settings, nullptr);
    dialog->ShowNow();
    const auto pages = dialog->GetChild<ovra::CGuiPageControl>("ID_INFO_PAGES");

    // Pictures start with every sprite attribute on any element under the dialog's settings; those
    // the constructions name are added in the loop.
    std::set<std::string> pictures = Values(*file, "//PlanBuildDialog//*", {"sprite"});
    std::set<std::string> effects;
    const std::pair<const char*, std::vector<std::string>> named_effects[] = {
             {"//PlanBuildDialog//SolvedEffect/Emitter", {"vertical", "horizontal", "over_picture"}},
             {"//PlanBuildDialog//Emitters", {"item_select", "item_appear"}},
             {"//PlanBuildDialog/ScoreEmitterLabel", {"alias"}},
             {"//PlanBuildDialog//DigitEmitters",
              {"digit0", "digit1", "digit2", "digit3", "digit4", "digit5", "digit6", "digit7",
               "digit8", "digit9"}}};
    // merge moves each name not already held; repeats stay in the temporary set and are dropped
    // with it.
    for (const auto& [path, attributes] : named_effects)
        effects.merge(Values(*file, path, attributes));

    CUser& user = *user_holder.Get();
    user.SetMode(GAME_MODE_ADVENTURE, 0);
    std::set<std::string> types;
    const CEpochsDepot& depot = *epochs_depot_holder.Get();
    // The loop advances the user's epoch, and the depot's construction count and lookup take no
    // epoch, so each pass covers the constructions of the epoch the user is at.
    for (user._i_epoch = 0; user._i_epoch < depot.GetEpochCount(); ++user._i_epoch)
        for (unsigned index = 0; index < depot.GetConstructionCount(); ++index) {
            const ConstructionData& construction = depot.GetConstruction(index);
            // Setting the construction must give a puzzle whose info page is a page of the dialog
            // and is the page shown.
            dialog->SetConstruction(static_cast<int>(index));
            const auto& puzzle = dialog->GetPuzzle();
            ASSERT_TRUE(puzzle) << construction.id;
            types.insert(construction.puzzle.type);
            const uint32_t page = pages->GetPageIndex(puzzle->GetInfoPage());
            EXPECT_NE(page, ovra::CGuiPageControl::kNoPage) << construction.id;
            EXPECT_EQ(pages->GetCurrentIndex(), page) << construction.id;
            for (const std::string& alias : PicturesOf(construction.puzzle))
                pictures.insert(alias);
            for (const std::string& name : EffectsOf(construction.puzzle))
                effects.insert(name);
            // The score is shown and the dialog drawn, so warnings from laying out or drawing the
            // score reach the log check.
            dialog->ShowScore(construction.puzzle.score);
            DrawnRgb(*dialog, 0, 0);
        }
    // All five kinds must occur, so each kind's dialog path is exercised at least once.
    EXPECT_EQ(types, (std::set<std::string>{"move", "cards", "jigsaw", "circles", "search"}));
    for (const std::string& alias : pictures)
        EXPECT_TRUE(ovra::resources::sprite_cache->HasSprite(alias.c_str())) << alias;
    for (const std::string& name : effects)
        EXPECT_TRUE(ovra::engine::magic->HasEmitter(name)) << name;
    for (const ReportRecorder::Report& report : reports.Reports())
        ADD_FAILURE() << report.text;
    EXPECT_EQ(ovra::kernel::log->GetCount(2), warnings) << Read(SavePath("log.html")).value_or("");
}

} // namespace
