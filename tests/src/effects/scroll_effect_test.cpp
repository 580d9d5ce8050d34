/*
 * Checks CScrollEffect built from an XML Scrolling element whose speed, rect, offset and start_pos
 * attributes arrive as text. ScrolledObject places a CRecordingObject, gives it a base size,
 * attaches a fresh effect and starts it. Step then advances the object with StepPositions and
 * returns the positions after each frame. The checks cover wrapping once the object leaves the
 * rectangle, which hook the movement goes through, and that restarting or cloning the effect
 * begins again at start_pos.
 */
#include "effects/scroll_effect.h"

#include "test_gfx_objects.h"
#include "xml/xml_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ovra;

namespace {

boost::shared_ptr<CScrollEffect> FromXml(const std::string& attributes)
{
    const core::ref_ptr<CXmlFile> file(new CXmlFile("<Scrolling " + attributes + "/>", true));
    return boost::make_shared<CScrollEffect>(file->SelectNode("Scrolling"));
}

// An object of the size given at a place, with the effect attached and started.
struct ScrolledObject {
    ScrolledObject(const std::string& attributes, core::point place, core::point size)
        : object(place.x, place.y), effect(FromXml(attributes))
    {
        // The size is set before Start because wrapping jumps by the rectangle size plus the
        // object's size.
        object.SetBaseSize(size.x, size.y, true);
        object.AddEffect(effect);
        effect->Start();
    }
    std::vector<core::point> Step(float dt, int frames)
    {
        return StepPositions(object, dt, frames);
    }

    CRecordingObject object;
    boost::shared_ptr<CScrollEffect> effect;
};

TEST(ScrollEffect, ObjectThatLeavesTheRectangleComesBackFromTheOtherSide)
{
    struct Case {
        const char* attributes;
        core::point place, size;
        std::vector<core::point> places; // after each half second
    };
    // Second case: the rect's x runs from 100 to 300; at 350 the left edge is past 300, so the
    // object moves back 200 + 20 = 220 to 130. An object exactly touching the far side does not
    // wrap: the third case stops at 600, then 620 - 650 = -30.
    const Case cases[] = {
        // Width 800 and 100: once the right edge passes the left edge, 900 to the right.
        {R"(speed="-50, 0" rect="0, 0, 800, 600")", {50, 10}, {100, 40},
         {{25, 10}, {0, 10}, {-25, 10}, {-50, 10}, {-75, 10}, {-100, 10}, {775, 10}, {750, 10}}},
        {R"(speed="100, 0" rect="100, 0, 200, 600")", {250, 0}, {20, 20},
         {{300, 0}, {130, 0}, {180, 0}}},
        // Down through a rectangle 600 high with an object 50 high.
        {R"(speed="0, 40" rect="0, 0, 800, 600")", {0, 560}, {10, 50},
         {{0, 580}, {0, 600}, {0, -30}}},
        {R"(speed="0, -100" rect="0, 100, 800, 100")", {0, 100}, {10, 20},
         {{0, 170}, {0, 120}, {0, 190}}},
        // Both ways: each axis wraps on its own.
        {R"(speed="-20, 20" rect="0, 0, 100, 100")", {0, 85}, {10, 10},
         {{-10, 95}, {90, -5}, {80, 5}}},
        // Standing still on an axis never wraps it.
        {R"(speed="0, 0" rect="0, 0, 100, 100")", {500, 500}, {10, 10}, {{500, 500}}},
    };
    for (const Case& c : cases) {
        ScrolledObject scrolled(c.attributes, c.place, c.size);
        // One frame per expected position, each half a second long.
        EXPECT_EQ(scrolled.Step(0.5f, static_cast<int>(c.places.size())), c.places)
            << c.attributes;
        // The scroll changes the drawn position only; the base stays where the object was placed.
        EXPECT_EQ(scrolled.object.GetTransformState()->_position._base, c.place)
            << "the owner's place stays the base: " << c.attributes;
    }
}

TEST(ScrollEffect, OffsetMovesTheObjectAsAWhole)
{
    for (const bool whole : {false, true}) {
        ScrolledObject scrolled(std::string("speed=\"10, 0\" offset=\"") +
                                    (whole ? "true" : "false") + "\"",
                                {0, 0}, {10, 10});
        // Drops hooks from setup and Start so only this step's hook is compared.
        scrolled.object._hooks.clear();
        scrolled.Step(0.1f, 1);
        // offset true moves through the whole-object hook, false through the position hook.
        EXPECT_EQ(scrolled.object._hooks, std::vector<std::string>{whole ? "whole" : "position"});
    }
}

TEST(ScrollEffect, ResetStartsFromTheStartOffsetAlsoInACopy)
{
    ScrolledObject scrolled(R"(speed="10, 0" start_pos="5, 7" rect="0, 0, 1000, 1000")",
                            {100, 100}, {10, 10});
    // Start applies start_pos at once: 100 + 5 and 100 + 7.
    EXPECT_EQ(scrolled.object.GetPosition(), core::point(105, 107));
    scrolled.Step(1.0f, 2);
    // Two seconds at speed 10 add 20 on x.
    EXPECT_EQ(scrolled.object.GetPosition(), core::point(125, 107));
    scrolled.effect->Start();
    // Starting again goes back to the start offset rather than going on from the current place.
    EXPECT_EQ(scrolled.object.GetPosition(), core::point(105, 107));

    const boost::shared_ptr<AEffect> copy = scrolled.effect->Clone();
    CRecordingObject other(0, 0);
    other.SetBaseSize(10, 10, true);
    other.AddEffect(copy);
    copy->Start();
    other.Update(1.0f);
    // The clone keeps speed and start_pos: 0 + 5 + 10 on x and 0 + 7 on y after one second.
    EXPECT_EQ(other.GetPosition(), core::point(15, 7));
}

} // namespace
