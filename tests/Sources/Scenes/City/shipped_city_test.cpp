#include "Scenes/City/common_city.h"
#include "Scenes/City/constructions.h"

#include "game_engine_desc.h"
#include "game_engine_fixture.h"
#include "rgb_near.h"
#include "staged_data.h"
#include "xml_text.h"

#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

// The texture file of every sprite that graphics.xml cuts, by the sprite's alias.
std::map<std::string, std::string> SpriteTextures()
{
    const ovra::CXmlNodeList textures =
        XmlElement(StagedDataText("Settings/graphics.xml"), "ResourceScript").SelectNodes("Texture");
    std::map<std::string, std::string> files;
    for (unsigned t = 0; t < textures.GetCount(); ++t) {
        const ovra::CXmlNode texture = textures.GetItem(t);
        const ovra::CXmlNodeList sprites = texture.SelectNodes("Sprite");
        for (unsigned s = 0; s < sprites.GetCount(); ++s)
            files[sprites.GetItem(s).GetString("alias")] = texture.GetString("file");
    }
    return files;
}

// The alias names a sprite whose texture the build staged for the archive.
::testing::AssertionResult IsStagedSprite(const std::map<std::string, std::string>& textures,
                                          const std::string& alias)
{
    const auto found = textures.find(alias);
    if (found == textures.end())
        return ::testing::AssertionFailure() << "no sprite " << alias;
    if (!std::filesystem::exists(StagedDataFolder() / found->second))
        return ::testing::AssertionFailure() << alias << ": no " << found->second;
    return ::testing::AssertionSuccess();
}

// The levels the construction has.
std::set<int> Levels(const ovra::CXmlNode& construction)
{
    std::set<int> levels;
    const ovra::CXmlNodeList upgrades = construction.SelectNodes("Upgrades/Upgrade");
    for (unsigned u = 0; u < upgrades.GetCount(); ++u)
        levels.insert(upgrades.GetItem(u).GetInt("id", 0));
    return levels;
}

// The sprite aliases of the construction's layers of one type at one level.
std::set<std::string> LayerSprites(const ovra::CXmlNode& construction, const std::string& type,
                                   int level)
{
    std::set<std::string> aliases;
    const ovra::CXmlNodeList layers = construction.SelectNodes("Layer");
    for (unsigned l = 0; l < layers.GetCount(); ++l) {
        const ovra::CXmlNode layer = layers.GetItem(l);
        if (layer.GetString("type", "normal") != type || layer.GetInt("upgrade", -1) != level)
            continue;
        const ovra::CXmlNodeList items = layer.SelectNodes("Item");
        for (unsigned i = 0; i < items.GetCount(); ++i)
            if (items.GetItem(i).GetString("type") == "sprite")
                aliases.insert(items.GetItem(i).GetString("alias"));
    }
    return aliases;
}

std::set<std::string> ConstructionIds()
{
    std::set<std::string> ids =
        StagedDataNames("Settings/Scenes/Shop/epochs.xml", "Epochs", "Epoch/Construction", "id");
    ids.merge(StagedDataNames("Settings/Scenes/Shop/epochs.xml", "Epochs",
                              "GameComplete/Construction", "id"));
    return ids;
}

} // namespace

// Every construction the epochs data lists, the four of the end of the game too, stands in the
// city view at both of its levels, drawn and clickable, with pictures the build made.
TEST(ShippedCity, EveryConstructionHasAViewAtEachLevel)
{
    const std::map<std::string, std::string> textures = SpriteTextures();
    const ovra::CXmlNodeList views =
        XmlElement(StagedDataText("Settings/Scenes/City/city_view.xml"), "City")
            .SelectNodes("Constructions/Construction");
    std::map<std::string, ovra::CXmlNode> by_id;
    for (unsigned v = 0; v < views.GetCount(); ++v)
        by_id.emplace(views.GetItem(v).GetString("id"), views.GetItem(v));

    const std::set<std::string> ids = ConstructionIds();
    EXPECT_EQ(ids.size(), 32u);
    for (const std::string& id : ids) {
        const auto view = by_id.find(id);
        if (view == by_id.end()) {
            ADD_FAILURE() << id << " has no view";
            continue;
        }
        EXPECT_EQ(Levels(view->second), (std::set<int>{0, 1})) << id;
        for (const int level : {0, 1}) {
            for (const char* type : {"normal", "highlight"}) {
                const std::set<std::string> sprites = LayerSprites(view->second, type, level);
                EXPECT_FALSE(sprites.empty()) << id << " level " << level << ": no " << type;
                for (const std::string& alias : sprites)
                    EXPECT_TRUE(IsStagedSprite(textures, alias)) << id;
            }
        }
    }
}

// The shop shows every construction by its icons, while the plan is missing, once it is held
// and once it is bought.
TEST(ShippedCity, EveryConstructionHasItsShopIcons)
{
    const std::map<std::string, std::string> textures = SpriteTextures();
    const ovra::CXmlNodeList constructions =
        XmlElement(StagedDataText("Settings/Scenes/Shop/epochs.xml"), "Epochs")
            .SelectNodes("//Construction/Icon");
    ASSERT_EQ(constructions.GetCount(), 32u);
    for (unsigned c = 0; c < constructions.GetCount(); ++c)
        for (const char* state : {"no_plan", "has_plan", "bought"}) {
            const ovra::CXmlNode icon = constructions.GetItem(c);
            const std::string no_plan = icon.GetString("no_plan");
            EXPECT_TRUE(IsStagedSprite(textures, icon.GetString(state, no_plan.c_str())))
                << state;
        }
}

// The background every epoch and construction names is a picture of the game scene's list.
TEST(ShippedCity, EveryBackgroundTheEpochsNameExists)
{
    const std::map<std::string, std::string> textures = SpriteTextures();
    const ovra::CXmlNodeList backgrounds =
        XmlElement(StagedDataText("Settings/Scenes/Game/game_backs.xml"), "Backgrounds")
            .SelectNodes("Background");
    std::set<std::string> numbers =
        StagedDataNames("Settings/Scenes/Shop/epochs.xml", "Epochs", "Epoch", "background");
    numbers.merge(StagedDataNames("Settings/Scenes/Shop/epochs.xml", "Epochs",
                                  "Epoch/Construction", "background"));
    EXPECT_EQ(numbers.size(), 7u);
    for (const std::string& number : numbers)
        EXPECT_LT(static_cast<unsigned>(std::stoi(number)), backgrounds.GetCount()) << number;

    std::set<std::string> pictures;
    for (unsigned b = 0; b < backgrounds.GetCount(); ++b) {
        const std::string alias =
            backgrounds.GetItem(b).SelectNode("Layer/Item").GetString("alias");
        EXPECT_TRUE(IsStagedSprite(textures, alias)) << "background " << b;
        if (b > 0)
            pictures.insert(alias);
    }
    EXPECT_EQ(pictures.size(), numbers.size()) << "one picture an epoch";
}

// The city view of the game's data on the game's device: a built construction stands drawn in
// its place, the places of the others stay empty.
class ShippedCityView : public GameEngineFixture {
protected:
    void TearDown() override
    {
        city.reset();
        GameEngineFixture::TearDown();
    }

    boost::shared_ptr<CCommonCity> city;
};

TEST_F(ShippedCityView, ABuiltHutStandsInTheMiddleOfTheTown)
{
    StartEngine(MakeGameEngineDesc());
    city = boost::make_shared<CCommonCity>();
    city->LoadView();
    ASSERT_TRUE(city->SetConstructionLevel("e1_c1", 0, true));
    ovra::AWidget& constructions = *city->GetConstructions();
    // The hut's thatch and its dark door, by the road in the middle of the town.
    const uint32_t thatch = DrawnRgb(constructions, 611, 466);
    EXPECT_TRUE(rgb_near(thatch, 0xD9B45Bu, 12)) << std::hex << thatch;
    const uint32_t door = DrawnRgb(constructions, 611, 514);
    EXPECT_TRUE(rgb_near(door, 0x3A2616u, 16)) << std::hex << door;
    // Its neighbour across the road is not built: nothing is drawn there.
    EXPECT_EQ(DrawnRgb(constructions, 425, 600), 0x000000u);
}
