/*
 * Fills the build sound and timings from a node's attributes; each one falls back to the field's
 * present value, so several reads can layer over each other.
 */
#include "Scenes/City/construction_parts.h"

#include "xml/xml_node.h"

void HighlightLayerAppear::Read(const ovra::CXmlNode& node)
{
    build_sound = node.GetString("build_sound", build_sound.c_str());
    emitter_start_time = node.GetFloat("emitter_start_time", emitter_start_time);
    emitter_sound = node.GetString("emitter_sound", emitter_sound.c_str());
    salut_start_time = node.GetFloat("salut_start_time", salut_start_time);
}
