/*
 * Loads a chip flight description from XML and computes the bend point of its path; Load resets
 * every field first, so a reload never keeps values from an earlier element.
 */
#include "Scenes/Game/Depots/chip_flight_desc.h"

void ChipFlightDesc::Load(const ovra::CXmlNode& element)
{
    *this = ChipFlightDesc{};
    cell_delay = element.GetFloat("cell_delay", cell_delay);
    movement = element.SelectNode("Movement");
    mid_point_k = element.GetPoint("mid_point_k", mid_point_k);
    emitter = element.GetString("emitter");
    emitter_offset = element.GetPoint("emitter_offset", emitter_offset);
    finish_emitter = element.GetString("finish_emitter");
    finish_emitter_offset = element.GetPoint("finish_emitter_offset", finish_emitter_offset);

    // A missing Tail, Transparency or Scale node leaves the fields read through it at their
    // defaults.
    const ovra::CXmlNode trail = element.SelectNode("Tail");
    const ovra::CXmlNode fade = trail.SelectNode("Transparency");
    tail.transparency_start = fade.GetFloat("start", tail.transparency_start);
    tail.transparency_end = fade.GetFloat("end", tail.transparency_end);
    const ovra::CXmlNode scale = trail.SelectNode("Scale");
    tail.scale_start = scale.GetFloat("start", tail.scale_start);
    tail.scale_end = scale.GetFloat("end", tail.scale_end);
    tail.duration = trail.GetFloat("duration", tail.duration);
    tail.step_length = trail.GetFloat("step_length", tail.step_length);
}

ovra::core::point ChipFlightDesc::MidPoint(const ovra::core::point& start,
                                           const ovra::core::point& end) const
{
    const float dy = end.y - start.y;
    // For example, start (100, 0), end (300, 200) and k (3, 5) give dy 200 and side -1, so mid is
    // (100 - 66.7, 0 + 40) = (33.3, 40).
    const float side = start.x < end.x ? -1.0f : 1.0f;
    ovra::core::point mid = start;
    // A zero factor is skipped rather than divided by.
    if (mid_point_k.x != 0.0f)
        mid.x += side * dy / mid_point_k.x;
    if (mid_point_k.y != 0.0f)
        mid.y += dy / mid_point_k.y;
    return mid;
}
