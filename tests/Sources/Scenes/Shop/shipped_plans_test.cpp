#include "puzzle_fixture.h"

#include "Scenes/Shop/Puzzles/puzzle_factory.h"
#include "Scenes/Shop/Puzzles/puzzle_widget.h"
#include "Scenes/Shop/epochs_depot.h"
#include "Scenes/Shop/plan_build_dialog.h"

#include "staged_data.h"

#include "xml/xml_file.h"
#include "xml/xml_node_list.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// A staged file as a document.
ovra::core::ref_ptr<ovra::CXmlFile> Shipped(const std::string& name)
{
    return ovra::core::ref_ptr<ovra::CXmlFile>(new ovra::CXmlFile(StagedDataText(name), true));
}

// Every value of the attribute on the elements the path selects, empty ones left out.
std::set<std::string> Values(const ovra::CXmlFile& document, const std::string& path,
                             const char* attribute)
{
    const ovra::CXmlNodeList nodes = document.SelectNodes(path);
    std::set<std::string> values;
    for (unsigned i = 0; i < nodes.GetCount(); ++i)
        if (const std::string value = nodes.GetItem(i).GetString(attribute); !value.empty())
            values.insert(value);
    return values;
}

void ExpectAllIn(const std::set<std::string>& named, const std::set<std::string>& defined,
                 const char* what)
{
    for (const std::string& name : named)
        EXPECT_TRUE(defined.count(name)) << what << " '" << name << "' is not defined";
}

using ShippedPlans = PuzzleTest;

} // namespace

TEST_F(ShippedPlans, EveryPictureAndEffectThePuzzlesNameIsShipped)
{
    const auto shop = Shipped("Settings/Scenes/Shop/shop.xml");
    const auto epochs = Shipped("Settings/Scenes/Shop/epochs.xml");
    const auto graphics = Shipped("Settings/graphics.xml");

    std::set<std::string> sprites = Values(*graphics, "//Sprite", "alias");
    std::set<std::string> named = Values(*shop, "//PlanBuildDialog//*", "sprite");
    for (const char* attribute : {"sprite", "solved_sprite"}) {
        const auto more = Values(*epochs, "//Puzzle", attribute);
        named.insert(more.begin(), more.end());
    }
    const auto faces = Values(*epochs, "//Puzzle/Cards/Card", "sprite");
    named.insert(faces.begin(), faces.end());
    EXPECT_GE(named.size(), 28u + 7u + 6u) << "the plans, the puzzles' parts and the card faces";
    ExpectAllIn(named, sprites, "sprite");

    std::set<std::string> effects;
    for (const char* file : {"Particles/plans.xml", "Particles/field_labels.xml"}) {
        const auto more = Values(*Shipped(file), "//Emitter", "name");
        effects.insert(more.begin(), more.end());
    }
    std::set<std::string> emitters;
    for (const char* attribute : {"vertical", "horizontal", "over_picture"}) {
        const auto more = Values(*shop, "//PlanBuildDialog//Emitter", attribute);
        emitters.insert(more.begin(), more.end());
    }
    for (int digit = 0; digit < 10; ++digit) {
        const auto more = Values(*shop, "//DigitEmitters", ("digit" + std::to_string(digit)).c_str());
        emitters.insert(more.begin(), more.end());
    }
    for (const auto& more : {Values(*shop, "//ScoreEmitterLabel", "alias"),
                             Values(*epochs, "//Puzzle/Cards/CardsMatchEmitter", "alias")})
        emitters.insert(more.begin(), more.end());
    EXPECT_GE(emitters.size(), 13u);
    ExpectAllIn(emitters, effects, "particle effect");
}

TEST_F(ShippedPlans, EveryConstructionsPuzzleCanBePlayed)
{
    const auto shop = Shipped("Settings/Scenes/Shop/shop.xml");
    const ovra::CXmlNode settings = shop->SelectNode("//Dialogs/PlanBuildDialog");
    ASSERT_TRUE(settings.IsValid());
    CPlanBuildDialog dialog(settings, nullptr); // its controls are there, of their types
    const CEpochsDepot depot(Shipped("Settings/Scenes/Shop/epochs.xml")->SelectNode("//Epochs"));
    ASSERT_EQ(depot.GetEpochCount(), 7u);
    for (unsigned epoch = 0; epoch < depot.GetEpochCount(); ++epoch)
        for (const ConstructionData& construction : depot.GetEpoch(epoch).constructions) {
            const auto puzzle = CreatePuzzleWidget(construction.puzzle.type, settings, &listener);
            ASSERT_TRUE(puzzle) << construction.id;
            EXPECT_TRUE(puzzle->Start(construction.puzzle)) << construction.id;
            EXPECT_FALSE(puzzle->GetInfoPage().empty()) << construction.id;
        }
}
