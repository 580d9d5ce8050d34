#include "Scenes/Shop/epochs_depot.h"

#include "report_recorder.h"
#include "staged_data.h"
#include "xml_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

// Every picture alias a plan's jigsaw, circles or search puzzle names.
std::vector<std::string> PicturesOf(const PuzzleDescription& puzzle)
{
    std::vector<std::string> aliases{puzzle.solved_sprite};
    if (puzzle.type == "search")
        aliases.push_back(puzzle.sprite);
    for (const auto& item : puzzle.jigsaw_items)
        aliases.push_back(item.sprite);
    for (const auto& item : puzzle.circles_items)
        aliases.push_back(item.sprite);
    for (const auto& item : puzzle.search_items)
        aliases.push_back(item.sprite);
    return aliases;
}

} // namespace

TEST(ShippedPlans, TheJigsawCirclesAndSearchPlansNameOurOwnPictures)
{
    const ReportRecorder reports;
    const CEpochsDepot depot(
        XmlElement(StagedDataText("Settings/Scenes/Shop/epochs.xml"), "Epochs"), "epochs.xml");
    EXPECT_FALSE(reports.Has(ovra::core::report_error, "epochs.xml")) << "no epoch left out";
    const std::set<std::string> sprites = StagedDataNames(
        "Settings/Scenes/Shop/plan_puzzles_resources.xml", "ResourceScript", "Texture/Sprite", "alias");
    const std::set<std::string> included =
        StagedDataNames("Settings/graphics.xml", "ResourceScript", "Include", "file");
    EXPECT_EQ(included.count("Settings/Scenes/Shop/plan_puzzles_resources.xml"), 1u);
    EXPECT_TRUE(std::filesystem::exists(StagedDataFolder() / "Textures/plan_puzzles.png"));

    std::set<std::string> kinds;
    for (unsigned e = 0; e < depot.GetEpochCount(); ++e)
        for (const ConstructionData& construction : depot.GetEpoch(e).constructions) {
            const PuzzleDescription& puzzle = construction.puzzle;
            if (puzzle.type != "jigsaw" && puzzle.type != "circles" && puzzle.type != "search")
                continue;
            kinds.insert(puzzle.type);
            for (const std::string& alias : PicturesOf(puzzle))
                EXPECT_EQ(sprites.count(alias), 1u) << construction.id << ": " << alias;
        }
    EXPECT_EQ(kinds, (std::set<std::string>{"circles", "jigsaw", "search"}));
}
