/*
 * Checks that ChipFlightDesc::Load fills a chip flight description from an XML element and its
 * Movement and Tail children, that each Load starts again from the defaults, and that MidPoint
 * places the middle point of a flight from mid_point_k. XmlElement turns literal XML text into the
 * node that Load takes, named by its second argument.
 */
#include "Scenes/Game/Depots/chip_flight_desc.h"

#include "xml_text.h"

#include <gtest/gtest.h>

namespace {

using ovra::core::point;

TEST(ChipFlightDesc, ReadsEveryAttributeAndTheMovementAndTailChildren)
{
    ChipFlightDesc desc;
    // The Transparency and Scale children of Tail fill the tail's start and end values; the scale
    // start of -1 checks that a negative value is kept as read.
    desc.Load(XmlElement("<Flight cell_delay='0.25' mid_point_k='2, 7' emitter='spark'"
                         " emitter_offset='1, 2' finish_emitter='burst' finish_emitter_offset='3, 4'>"
                         "<Movement duration='0.8'/>"
                         "<Tail duration='0.5' step_length='12'>"
                         "<Transparency start='0.2' end='0.9'/><Scale start='-1' end='0.5'/>"
                         "</Tail></Flight>",
                         "Flight"));
    EXPECT_FLOAT_EQ(desc.cell_delay, 0.25f);
    // Movement is kept as a node rather than read into fields, so its duration is read back
    // through GetFloat.
    EXPECT_FLOAT_EQ(desc.movement.GetFloat("duration", 0), 0.8f);
    EXPECT_EQ(desc.mid_point_k, point(2, 7));
    EXPECT_EQ(desc.emitter, "spark");
    EXPECT_EQ(desc.emitter_offset, point(1, 2));
    EXPECT_EQ(desc.finish_emitter, "burst");
    EXPECT_EQ(desc.finish_emitter_offset, point(3, 4));
    EXPECT_FLOAT_EQ(desc.tail.transparency_start, 0.2f);
    EXPECT_FLOAT_EQ(desc.tail.transparency_end, 0.9f);
    EXPECT_FLOAT_EQ(desc.tail.scale_start, -1.0f);
    EXPECT_FLOAT_EQ(desc.tail.scale_end, 0.5f);
    EXPECT_FLOAT_EQ(desc.tail.duration, 0.5f);
    EXPECT_FLOAT_EQ(desc.tail.step_length, 12.0f);
}

TEST(ChipFlightDesc, WhatIsMissingKeepsItsDefault)
{
    // Each case's tail lists transparency_start, transparency_end, scale_start, scale_end,
    // duration and step_length, in the order the checks below compare them. A Tail element that is
    // present gives transparency_end 1 for what it leaves out, while no Tail at all leaves the
    // struct's own defaults; mid_point_k falls back to (3, 5) when the attribute is missing.
    const struct Case {
        const char* xml; // an element "F", or nothing for an invalid element
        ChipFlightTail tail;
        point mid_point_k;
    } cases[] = {
        {"<F><Tail duration='0.4' step_length='8'/></F>", {0.0f, 1.0f, 0.0f, 0.0f, 0.4f, 8.0f},
         {3, 5}},
        {"<F mid_point_k='4, 6'><Tail><Scale end='2'/></Tail></F>",
         {0.0f, 1.0f, 0.0f, 2.0f, 0.0f, 0.0f}, {4, 6}},
        {"<F/>", {}, {3, 5}},
        {nullptr, {}, {3, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml ? c.xml : "invalid element");
        ChipFlightDesc desc;
        desc.Load(XmlElement("<F cell_delay='1' emitter='old'><Movement/>"
                             "<Tail step_length='99'><Transparency start='0.5'/></Tail></F>",
                             "F")); // a second load starts from the defaults
        // A null case loads a default-constructed CXmlNode, which must reset the description just
        // as an empty element does.
        desc.Load(c.xml ? XmlElement(c.xml, "F") : ovra::CXmlNode());
        EXPECT_FLOAT_EQ(desc.cell_delay, 0.0f);
        EXPECT_FALSE(desc.movement.IsValid());
        EXPECT_EQ(desc.mid_point_k, c.mid_point_k);
        EXPECT_EQ(desc.emitter, "");
        EXPECT_EQ(desc.finish_emitter_offset, point(0, 0));
        EXPECT_FLOAT_EQ(desc.tail.transparency_start, c.tail.transparency_start);
        EXPECT_FLOAT_EQ(desc.tail.transparency_end, c.tail.transparency_end);
        EXPECT_FLOAT_EQ(desc.tail.scale_start, c.tail.scale_start);
        EXPECT_FLOAT_EQ(desc.tail.scale_end, c.tail.scale_end);
        EXPECT_FLOAT_EQ(desc.tail.duration, c.tail.duration);
        EXPECT_FLOAT_EQ(desc.tail.step_length, c.tail.step_length);
    }
}

TEST(ChipFlightDesc, MidPointBendsAwayFromTheEndBySharesOfTheHeight)
{
    // With k = (3, 5), start (100, 100) and end (200, 400), the height is 300: the middle moves
    // 300 / 3 = 100 sideways to x = 0 and 300 / 5 = 60 down to y = 160. Going up from y 400 to y
    // 100, the height is -300 and y becomes 400 - 60 = 340. A component of 0 leaves that
    // coordinate at the start.
    const struct Case {
        point k, start, end, mid;
    } cases[] = {
        {{3, 5}, {100, 100}, {200, 400}, {0, 160}},   // end to the right: bends left
        {{3, 5}, {300, 100}, {200, 400}, {400, 160}}, // end to the left: bends right
        {{3, 5}, {100, 400}, {100, 100}, {0, 340}},   // upwards in one column: the sign of the height
        {{0, 5}, {100, 100}, {200, 400}, {100, 160}}, // a factor of 0 adds nothing
        {{0, 0}, {100, 100}, {200, 400}, {100, 100}}, // the middle is the start
    };
    for (const Case& c : cases) {
        ChipFlightDesc desc;
        desc.mid_point_k = c.k;
        const point mid = desc.MidPoint(c.start, c.end);
        EXPECT_FLOAT_EQ(mid.x, c.mid.x) << c.k.x << "," << c.k.y;
        EXPECT_FLOAT_EQ(mid.y, c.mid.y) << c.k.x << "," << c.k.y;
    }
}

} // namespace
