#pragma once

#include "core/geometry.h"
#include "xml/xml_node.h"

#include <string>

// The trail a flying chip leaves: copies of itself that fade (transparency 0 opaque to 1
// invisible) and scale (signed scale) over the duration in seconds, one per step length of
// screen distance travelled.
struct ChipFlightTail {
    float transparency_start = 0.0f;
    float transparency_end = 1.0f;
    float scale_start = 0.0f;
    float scale_end = 0.0f;
    float duration = 0.0f;
    float step_length = 0.0f;
};

// How a chip or a bonus icon flies across the screen to a panel button: its path, emitters and
// trail.
struct ChipFlightDesc {
    // Reads the block's attributes and its "Movement" and "Tail" children; whatever is missing
    // keeps its default, and an invalid element gives the defaults throughout.
    void Load(const ovra::CXmlNode& element);

    float cell_delay = 0.0f; // seconds between the flights of one strike
    ovra::CXmlNode movement; // the transform the flying chip's path is built from
    ovra::core::point mid_point_k{3.0f, 5.0f};
    std::string emitter;
    ovra::core::point emitter_offset;
    std::string finish_emitter;
    ovra::core::point finish_emitter_offset;
    ChipFlightTail tail;

    // The middle point of a flight from start to end: to the side by the height of the flight
    // over k.x (away from the end's side) and down by it over k.y; a factor of 0 adds nothing.
    ovra::core::point MidPoint(const ovra::core::point& start, const ovra::core::point& end) const;
};
