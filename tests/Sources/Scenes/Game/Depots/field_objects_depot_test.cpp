/*
 * Checks CFieldObjectsDepot, which reads one kind of child element of a root into per-type tables
 * of state descriptions, and ParseFieldObjectState, which turns a state name into its number.
 * GetStateDesc looks up a type and a state number and returns one shared empty description for
 * anything that was not read.
 */
#include "Scenes/Game/Depots/field_objects_depot.h"

#include "xml_text.h"

#include <gtest/gtest.h>

namespace {

CFieldObjectsDepot Read(const std::string& root, const std::string& inside, const char* element)
{
    return CFieldObjectsDepot(XmlElement("<" + root + ">" + inside + "</" + root + ">", root),
                              element);
}

TEST(FieldObjectsDepot, EveryStateNameMapsToItsNumber)
{
    // The names are listed in the order of their numbers, so names[state] must parse to state.
    const char* names[] = {"DEFAULT", "CREATE", "MOVE",       "DEAD",      "FLIGHT", "EXPLOSION",
                           "STOP",    "SELECT", "MOUSE_OVER", "LIGHTWAVE", "GLOW",   "CHANGING"};
    for (int state = 0; state < field_object_state_count; ++state)
        EXPECT_EQ(ParseFieldObjectState(names[state]), state) << names[state];
    // Matching is exact: another letter case, a leading space, the empty name and an unknown name
    // all give -1.
    for (const char* other : {"dead", "Dead", "", " DEAD", "NONE"})
        EXPECT_EQ(ParseFieldObjectState(other), -1) << other;
}

TEST(FieldObjectsDepot, StatesTakeTheirSpritesEffectsAndTheTypesSize)
{
    const CFieldObjectsDepot depot = Read(
        "Balls",
        "<Ball type='3' default_sprite='ball_3' size='40, 40'>"
        "<State name='DEAD' emitter='sparks' expl_alias='boom'><Sound alias='pop'/></State>"
        "<State name='DEFAULT'><Sprite alias='a'/><Sprite/><Sprite alias='c'/></State>"
        "<State name='dead'><Sprite alias='ignored'/></State></Ball>",
        "Ball");
    // DEAD has no Sprite children, so it takes the type's default_sprite; every state of the type
    // takes the type's size.
    const FieldObjectStateDesc& dead = depot.GetStateDesc(3, FOS_DEAD);
    EXPECT_TRUE(dead.defined);
    EXPECT_EQ(dead.sprites, std::vector<std::string>{"ball_3"});
    EXPECT_EQ(dead.size, ovra::core::point(40.0f, 40.0f));
    EXPECT_EQ(dead.emitter, "sparks");
    EXPECT_EQ(dead.explosion, "boom");
    EXPECT_EQ(dead.sound, "pop");
    const FieldObjectStateDesc& normal = depot.GetStateDesc(3, FOS_DEFAULT);
    // A Sprite without an alias still takes its place in the list, as an empty name.
    EXPECT_EQ(normal.sprites, (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(normal.size, ovra::core::point(40.0f, 40.0f));
    EXPECT_EQ(normal.sound, "");
    // MOVE is not in the element: it is not defined, has no sprites and a zero size. The lowercase
    // 'dead' state is not a known name and adds nothing.
    const FieldObjectStateDesc& moving = depot.GetStateDesc(3, FOS_MOVE);
    EXPECT_FALSE(moving.defined);
    EXPECT_TRUE(moving.sprites.empty());
    EXPECT_EQ(moving.size, ovra::core::point());
}

TEST(FieldObjectsDepot, TypesByTypeOrIdAndEverythingElseIsTheSharedEmptyDescription)
{
    // The first Tile has only an id, which serves as its type; the second has neither and is
    // skipped; the third has both and is stored under its type 8, not under 9; the Lock element
    // has another name and is not read.
    const CFieldObjectsDepot depot =
        Read("Tiles",
             "<Tile id='7'><State name='GLOW'/></Tile>"
             "<Tile default_sprite='lost'><State name='DEFAULT'/></Tile>"
             "<Tile type='8' id='9'><State name='DEFAULT'/></Tile>"
             "<Tile type='8'><State name='STOP'/></Tile>"
             "<Lock type='10'><State name='DEFAULT'/></Lock>",
             "Tile");
    EXPECT_TRUE(depot.GetStateDesc(7, FOS_GLOW).defined);
    EXPECT_FALSE(depot.GetStateDesc(9, FOS_DEFAULT).defined);
    // A type listed twice keeps the first element's states and gains the second's.
    EXPECT_TRUE(depot.GetStateDesc(8, FOS_DEFAULT).defined);
    EXPECT_TRUE(depot.GetStateDesc(8, FOS_STOP).defined);
    const FieldObjectStateDesc& none = depot.GetStateDesc(99, FOS_DEFAULT);
    EXPECT_FALSE(none.defined);
    // Out-of-range state numbers, unknown types and even a depot read from an empty root all
    // return the same object.
    EXPECT_EQ(&depot.GetStateDesc(7, field_object_state_count), &none);
    EXPECT_EQ(&depot.GetStateDesc(7, -1), &none);
    EXPECT_EQ(&depot.GetStateDesc(10, FOS_DEFAULT), &none); // another element's name
    EXPECT_EQ(&depot.GetStateDesc(0, FOS_DEFAULT), &none);  // no type, no id: skipped
    EXPECT_EQ(&Read("Tiles", "", "Tile").GetStateDesc(7, FOS_GLOW), &none);
}

} // namespace
