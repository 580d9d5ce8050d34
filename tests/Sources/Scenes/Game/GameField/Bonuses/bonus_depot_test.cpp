/*
 * Checks the bonus depot read from a Bonuses element. It must build a bonus for each slot, both
 * from the shipped settings and from partial ones. Each bonus it hands out must be a fresh clone
 * bound to the given field source. The shipped bonuses must name only effects, sounds and pictures
 * that the game has. SetUp loads a 3 by 3 field through the fixture, so clones have cells to test
 * against, and Source() records what bonuses do to the field, such as time added.
 */
#include "game/bonus_field_fixture.h"

#include "Scenes/Game/Depots/game_data_bonus.h"

#include "core/accessors.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "xml/xml_node_list.h"

#include "staged_data.h"
#include "xml_text.h"

#include <set>

namespace {

using ovra::core::point;

std::string ShippedBonusesText() { return StagedDataText("Settings/Scenes/Game/bonuses.xml"); }

class BonusDepot : public BonusFieldTest {
protected:
    void SetUp() override
    {
        BonusFieldTest::SetUp();
        Load({"1 2 3", "4 1 2", "3 4 1"});
    }
};

TEST_F(BonusDepot, BuildsTheNineBonusesOfTheShippedSettings)
{
    const CBonusDepot depot(XmlElement(ShippedBonusesText(), "Bonuses"));
    // Slot n gives a not-yet-applied bonus of type n + 10.
    for (int slot = 0; slot < BONUS_COUNT; ++slot) {
        const boost::shared_ptr<IBonus> bonus = depot.CreateBonus(slot, &Source());
        ASSERT_TRUE(bonus) << slot;
        EXPECT_EQ(bonus->GetType(), slot + 10);
        EXPECT_FALSE(bonus->IsActive());
    }
    // Those that need no cell are applied as they are selected.
    for (const int slot : {BONUS_TIME, BONUS_LIGHTNING, BONUS_MIXER, BONUS_LAST_CHANCE})
        EXPECT_TRUE(depot.CreateBonus(slot, &Source())->CanApply(-1)) << slot;
    // These need a cell and refuse -1.
    for (const int slot : {BONUS_HAMMER, BONUS_BOMB, BONUS_FIREBALL, BONUS_SUPERBOMB, BONUS_STAR})
        EXPECT_FALSE(depot.CreateBonus(slot, &Source())->CanApply(-1)) << slot;
    EXPECT_EQ(depot.CreateBonus(BONUS_FIREBALL, &Source())->GetCursor(), "bonus_fireball");
    EXPECT_FLOAT_EQ(depot._bonus_chip_flight.cell_delay, 0.12f);
    EXPECT_FLOAT_EQ(depot._unselect_flight.tail.step_length, 16.0f);
    EXPECT_FLOAT_EQ(depot._selected_bonus_speed, 90.0f);
}

TEST_F(BonusDepot, EmptySlotsAndMissingSettingsAnswerNeutrally)
{
    const CBonusDepot depot(XmlElement(
        "<Bonuses><Common/><Bomb dest_offset='3, -4' cursor='c'/></Bonuses>", "Bonuses"));
    // An empty Common leaves the speed at 90 and the unselect flight's mid point at (3, 5).
    EXPECT_FLOAT_EQ(depot._selected_bonus_speed, 90.0f);
    EXPECT_EQ(depot._unselect_sound, "");
    EXPECT_EQ(depot._unselect_flight.mid_point_k, point(3, 5));
    EXPECT_EQ(depot.GetDestOffset(BONUS_BOMB), point(3, -4));
    // The values 9, 20 and -1 lie outside the slots, so they give no bonus and a zero offset.
    for (const int slot : {9, 20, -1}) {
        EXPECT_FALSE(depot.CreateBonus(slot, &Source())) << slot;
        EXPECT_EQ(depot.GetDestOffset(slot), point(0, 0)) << slot;
    }
    // Elements that are missing give bonuses with their defaults.
    for (int slot = 0; slot < BONUS_COUNT; ++slot)
        EXPECT_TRUE(depot.CreateBonus(slot, &Source())) << slot;
    EXPECT_EQ(depot.CreateBonus(BONUS_HAMMER, &Source())->GetCursor(), "");

    // A depot built from an empty node still reads its defaults and builds bonuses.
    const CBonusDepot none{ovra::CXmlNode()};
    EXPECT_FLOAT_EQ(none._selected_bonus_speed, 90.0f);
    EXPECT_TRUE(none.CreateBonus(BONUS_MIXER, &Source()));
}

TEST_F(BonusDepot, EachCloneIsAFreshBonusOfItsOwn)
{
    const CBonusDepot depot(XmlElement(
        "<Bonuses><Time bonus_time='5'><Flight duration='0.1'/></Time>"
        "<Hammer cursor='hammer'/></Bonuses>",
        "Bonuses"));
    const boost::shared_ptr<IBonus> first = depot.CreateBonus(BONUS_TIME, &Source());
    // The time bonus needs no cell, so -1 applies it.
    ASSERT_TRUE(first->Apply(-1));
    const boost::shared_ptr<IBonus> second = depot.CreateBonus(BONUS_TIME, &Source());
    EXPECT_FALSE(second->IsActive());
    EXPECT_TRUE(second->CanApply(-1));
    first->Reset(); // cut short: its seconds go in, the other's are untouched
    EXPECT_FLOAT_EQ(Source().added_time, 5.0f);
    // Only the applied clone added its 5 seconds when reset; resetting the unapplied one adds
    // nothing.
    second->Reset();
    EXPECT_FLOAT_EQ(Source().added_time, 5.0f);

    // A clone for no field cannot be applied, as a prototype cannot.
    EXPECT_FALSE(depot.CreateBonus(BONUS_HAMMER, nullptr)->CanApply(Cell(0, 0)));
    // Such a clone still keeps the cursor from the settings.
    EXPECT_EQ(depot.CreateBonus(BONUS_HAMMER, nullptr)->GetCursor(), "hammer");
}

// The shipped fireball, time, lightning, super bomb, mixer and last chance name effects, sounds
// and cursor pictures that the game has.
TEST_F(BonusDepot, TheShippedSettingsNameOnlyWhatTheGameHas)
{
    // Loads the bonus effects so that CreateEmitter can find each name the settings give.
    LoadEffects(StagedDataText("Particles/bonuses.xml"));
    const std::string settings = ShippedBonusesText();
    struct Use {
        const char* element;
        std::vector<const char*> attributes;
    };
    const Use effects[] = {
        {"Bonuses/FireBall", {"expl_alias"}},
        {"Bonuses/FireBall/Emitters",
         {"left_tail", "left_ball", "right_tail", "right_ball", "up_tail", "up_ball", "down_tail",
          "down_ball", "finish"}},
        {"Bonuses/Time/Flight", {"emitter"}},
        {"Bonuses/Lightning", {"expl_alias"}},
        {"Bonuses/SuperBomb", {"expl_alias", "secondary_expl_alias"}},
        {"Bonuses/SuperBomb/Flight", {"emitter", "finish_emitter"}},
        {"Bonuses/LastChance", {"expl_alias"}},
        {"Bonuses/LastChance/Splash", {"emitter"}},
    };
    // Each named emitter must be creatable from the loaded effects; the message shows the name
    // that failed.
    for (const Use& use : effects)
        for (const char* attribute : use.attributes) {
            const std::string name = XmlElement(settings, use.element).GetString(attribute);
            EXPECT_TRUE(ovra::engine::particles->CreateEmitter(name, 0.0f, 0.0f, false))
                << use.element << " " << attribute << " '" << name << "'";
        }

    // Sound aliases of every Sample in samples.xml.
    const std::set<std::string> samples =
        StagedDataNames("Settings/samples.xml", "ResourceScript", "Sample", "alias");
    const Use sounds[] = {
        {"Bonuses/FireBall", {"sound", "move_sound"}}, {"Bonuses/Time", {"sound"}},
        {"Bonuses/Time/Pour", {"pour_sound"}},         {"Bonuses/Lightning", {"sound"}},
        {"Bonuses/SuperBomb", {"sound"}},              {"Bonuses/Mixer", {"sound", "stage_sound"}},
        {"Bonuses/LastChance", {"sound"}},
    };
    for (const Use& use : sounds)
        for (const char* attribute : use.attributes)
            EXPECT_TRUE(samples.contains(XmlElement(settings, use.element).GetString(attribute)))
                << use.element << " " << attribute;

    const std::set<std::string> sprites =
        StagedDataNames("Settings/graphics.xml", "ResourceScript", "Texture/Sprite", "alias");
    // The time bonus's flying sprite must be a shipped sprite alias.
    EXPECT_TRUE(sprites.contains(XmlElement(settings, "Bonuses/Time/Flight").GetString("sprite")));
    const ovra::CXmlNodeList cursors =
        XmlElement(StagedDataText("Settings/cursors.xml"), "ResourceScript").SelectNodes("Cursor");
    for (const char* kind : {"FireBall", "SuperBomb"}) {
        const std::string cursor =
            XmlElement(settings, std::string("Bonuses/") + kind).GetString("cursor");
        std::string picture;
        // Resolves the cursor alias to its sprite through cursors.xml. The last matching Cursor
        // wins, and if none matches, the empty picture fails the check.
        for (unsigned i = 0; i < cursors.GetCount(); ++i)
            if (cursors.GetItem(i).GetString("alias") == cursor)
                picture = cursors.GetItem(i).GetString("sprite");
        EXPECT_TRUE(sprites.contains(picture)) << kind << " " << cursor;
    }
}

} // namespace
