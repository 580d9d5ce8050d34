/*
 * Checks that the staged shipped settings for the hammer, bomb and star point at resources the
 * game defines. Each cursor alias is resolved through cursors.xml to a sprite that graphics.xml
 * declares, each sound must be a sample alias, and each explosion alias must name an emitter of
 * the strike particle effects. A bomb is then built from the shipped Bomb element, and from the
 * centre of a 3 x 3 field its targets must reach all nine cells.
 */
#include "game/bonus_field_fixture.h"

#include "Scenes/Game/GameField/Bonuses/bomb_bonus.h"
#include "Scenes/Game/GameField/Bonuses/hammer_bonus.h"
#include "Scenes/Game/GameField/Bonuses/star_bonus.h"

#include "staged_data.h"
#include "xml_text.h"

#include "xml/xml_node_list.h"

#include <map>
#include <set>

namespace {

class ShippedBonuses : public BonusFieldTest {};

// The hammer, bomb and star of the shipped settings name cursors with pictures, sounds and
// explosions that the game has, and the bomb strikes around the clicked cell.
TEST_F(ShippedBonuses, HammerBombAndStarFindTheirPicturesSoundsAndExplosions)
{
    const std::string settings = StagedDataText("Settings/Scenes/Game/bonuses.xml");
    std::map<std::string, std::string> sprites_of_cursors;
    const ovra::CXmlNodeList cursors =
        XmlElement(StagedDataText("Settings/cursors.xml"), "ResourceScript").SelectNodes("Cursor");
    // Maps each cursor alias to its sprite alias, because the bonus settings name only a cursor
    // and cursors.xml links it to a texture.
    for (unsigned i = 0; i < cursors.GetCount(); ++i)
        sprites_of_cursors[cursors.GetItem(i).GetString("alias")] =
            cursors.GetItem(i).GetString("sprite");
    const std::set<std::string> sprites =
        StagedDataNames("Settings/graphics.xml", "ResourceScript", "Texture/Sprite", "alias");
    const std::set<std::string> sounds =
        StagedDataNames("Settings/samples.xml", "ResourceScript", "Sample", "alias");
    const std::set<std::string> effects = StagedDataNames(
        "Particles/strike_bonuses.xml", "ParticleEffects", "Folder/Emitter", "name");

    for (const char* kind : {"Hammer", "Bomb", "Star"}) {
        const ovra::CXmlNode node = XmlElement(settings, std::string("Bonuses/") + kind);
        // A missing element stops this test here, before any of its attributes are read.
        ASSERT_TRUE(node.IsValid()) << kind;
        EXPECT_TRUE(sprites.contains(sprites_of_cursors[node.GetString("cursor")])) << kind;
        EXPECT_TRUE(sounds.contains(node.GetString("sound"))) << kind;
        EXPECT_TRUE(effects.contains(node.GetString("expl_alias"))) << kind;
    }

    Load({"1 2 3", "2 3 1", "3 1 2"});
    const boost::shared_ptr<IBonus> bomb =
        CBombBonus(XmlElement(settings, "Bonuses/Bomb"), 11).Clone(&Source());
    std::vector<int> targets;
    bomb->GetTargetCells(Cell(1, 1), targets);
    EXPECT_EQ(targets.size(), 9u);
}

} // namespace
