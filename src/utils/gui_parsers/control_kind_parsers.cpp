/*
 * Reads GUI kind descriptions (track bars, progress bars, check boxes and indicators) from XML
 * elements into their descriptor structs. Most values are read with the field's current value as
 * the default, so a field the element does not mention keeps what the caller put there; some
 * lists, flags and strings are set or rebuilt regardless. Shared pieces come from ParsePlacedPart
 * and ParseGlyphAt. A check box's required children are checked through RequireKindData, and child
 * lists are walked in document order with ForEachSelected.
 */
#include "utils/gui_parsers/control_kind_parsers.h"

#include "utils/gui_parsers/button_kind_parsers.h"
#include "utils/gui_parsers/kind_check.h"
#include "utils/gui_parsers/part_readers.h"
#include "xml/label_desc_parser.h"
#include "xml/xml_node_list.h"

namespace ovra {
namespace {

using gui_parsers_impl::ParseGlyphAt;
using gui_parsers_impl::ParsePlacedPart;
using gui_parsers_impl::RequireKindData;

// A sprite with its size and offset: a check box part or a piece of a progress bar.
template <class Part>
void ParseSpritePart(const CXmlNode& node, Part& part)
{
    // The part type must have _sprite, _width, _height and _offset members; "sprite" names the
    // picture attribute.
    ParsePlacedPart(node, "sprite", part._sprite, part._width, part._height, part._offset);
}

// Calls read(element) for every element the path selects, in document order.
template <class Read>
void ForEachSelected(const CXmlNode& node, const char* path, Read read)
{
    // The list is fetched once and then indexed, so read sees the matches as they were when the
    // path was evaluated.
    const CXmlNodeList list = node.SelectNodes(path);
    for (unsigned i = 0; i < list.GetCount(); ++i)
        read(list.GetItem(i));
}

// Marks the state defined and fills it from one State element; each optional child (Icon, Text,
// ProgressBar) sets its _has_ flag from its presence, and its fields are read only when it is
// present, so an absent child leaves earlier field values in place.
void ParseIndicatorState(const CXmlNode& node, SGuiIndicatorState& state)
{
    state._defined = true;
    state._offset = node.GetPoint("offset", state._offset);
    // Defaults to true, not to the current value, so a state parsed again resets this flag unless
    // the attribute is given.
    state._visible_when_zero = node.GetBool("visible_when_zero", true);

    const CXmlNode icon = node.SelectNode("Icon");
    state._has_icon = icon.IsValid();
    if (state._has_icon)
        ParsePlacedPart(icon, "sprite", state._icon_sprite, state._icon_width, state._icon_height,
                        state._icon_offset);

    const CXmlNode text = node.SelectNode("Text");
    state._has_text = text.IsValid();
    if (state._has_text) {
        // ParseLabelDesc replaces string and style only when those attributes exist.
        ParseLabelDesc(state._text, text);
        state._text_offset = text.GetPoint("offset", state._text_offset);
        state._wind_speed = text.GetFloat("wind_speed", state._wind_speed);
        state._wind_time = text.GetFloat("wind_time", state._wind_time);
    }

    const CXmlNode bar = node.SelectNode("ProgressBar");
    state._has_progress_bar = bar.IsValid();
    // The progress bar's name comes from the "kind" attribute rather than "sprite".
    if (state._has_progress_bar)
        ParsePlacedPart(bar, "kind", state._progress_bar_kind, state._progress_bar_width,
                        state._progress_bar_height, state._progress_bar_offset);
}

} // namespace

// The glyph's own _offset receives the offset; an invalid node gives false and leaves desc
// untouched.
bool ParseGlyphWithOffset(const CXmlNode& node, SGuiOffsetGlyph& desc,
                          const SGuiKindOrigin& origin)
{
    return ParseGlyphAt(node, desc, desc._offset, origin);
}

void ParseTrackBarDesc(const CXmlNode& node, SGuiTrackBarDesc& desc,
                       const SGuiKindOrigin& origin)
{
    // vertical must be known before the arrows, since it decides which element names are looked
    // up.
    desc._height = node.GetFloat("height", desc._height);
    desc._width = node.GetFloat("width", desc._width);
    desc._vertical = node.GetBool("vertical", desc._vertical);

    const CXmlNode back = node.SelectNode("Back");
    desc._has_back = back.IsValid();
    if (desc._has_back) {
        ParsePlacedPart(back, "sprite", desc._back_sprite, desc._back_width, desc._back_height,
                        desc._back_offset);
        desc._back_margin = back.GetPoint("margin", desc._back_margin);
        desc._back_tiled = back.GetBool("tiled", desc._back_tiled);
    }

    // The second arrow counts only after the first.
    const char* first = desc._vertical ? "TopGlyph" : "LeftGlyph";
    const char* second = desc._vertical ? "BottomGlyph" : "RightGlyph";
    // With && the second glyph is not parsed when the first is missing; if the first exists but
    // the second does not, _first_arrow is already filled while _has_arrows is false.
    desc._has_arrows = ParseGlyphWithOffset(node.SelectNode(first), desc._first_arrow, origin) &&
                       ParseGlyphWithOffset(node.SelectNode(second), desc._second_arrow, origin);

    const CXmlNode thumb = node.SelectNode("ThumbGlyph");
    desc._has_thumb = ParseGlyphAt(thumb, desc._thumb, desc._thumb_offset, origin);
    // The thumb margin is read only when a thumb element exists.
    if (desc._has_thumb)
        desc._thumb_margin = thumb.GetPoint("margin", desc._thumb_margin);
}

// The returned type is the word's position in the table, matched exactly and case-sensitively:
// "DISCRETE_MULTIPLE" gives 2, while "linear", an unknown word or an empty one gives
// PROGRESS_LINEAR.
int ParseProgressBarType(const std::string& word)
{
    static const char* const words[] = {"LINEAR", "DISCRETE_SINGLE", "DISCRETE_MULTIPLE",
                                        "MULTI_IMAGE"};
    for (int type = 0; type < static_cast<int>(std::size(words)); ++type)
        if (word == words[type])
            return type;
    return PROGRESS_LINEAR;
}

void ParseProgressBarDesc(const CXmlNode& node, SGuiProgressBarDesc& desc)
{
    // type has no preset default: a missing attribute gives an empty word and so PROGRESS_LINEAR,
    // replacing whatever type was set before.
    desc._type = ParseProgressBarType(node.GetString("type"));
    desc._height = node.GetFloat("height", desc._height);
    desc._width = node.GetFloat("width", desc._width);
    desc._vertical = node.GetBool("vertical", desc._vertical);
    desc._fill_speed = node.GetFloat("fill_speed", desc._fill_speed);

    // Discretes are rebuilt from scratch; each Discrete element appends a fresh part and then
    // fills it, so its unmentioned fields take the part type's own defaults.
    desc._discretes.clear();
    ForEachSelected(node, "Discretes/Discrete", [&desc](const CXmlNode& element) {
        ParseSpritePart(element, desc._discretes.emplace_back());
    });

    // Both stage maps keep the first stage given for a percent.
    const CXmlNode crest = node.SelectNode("Crest");
    desc._has_crest = crest.IsValid();
    if (desc._has_crest) {
        desc._crest_sprite = crest.GetString("sprite");
        // An empty or missing sprite switches to the emitter attribute, and the same string field
        // then holds the emitter's name.
        desc._crest_is_emitter = desc._crest_sprite.empty();
        if (desc._crest_is_emitter)
            desc._crest_sprite = crest.GetString("emitter");
        desc._crest_height = crest.GetFloat("height", desc._crest_height);
        desc._crest_width = crest.GetFloat("width", desc._crest_width);
        desc._crest_offset = crest.GetPoint("offset", desc._crest_offset);
        desc._crest_sizes.clear();
        ForEachSelected(crest, "Sizes/Stage", [&desc](const CXmlNode& stage) {
            // A stage without percent counts as 0, and missing width or height as 0.
            desc._crest_sizes.emplace(stage.GetInt("percent", 0),
                                      core::point(stage.GetFloat("width", 0.0f),
                                                  stage.GetFloat("height", 0.0f)));
        });
    }

    // Unlike the crest sizes, _colors is not cleared first, so entries already in the map stay,
    // and _has_colors below reflects the map as a whole.
    ForEachSelected(node, "Colors/Stage", [&desc](const CXmlNode& stage) {
        desc._colors.emplace(stage.GetInt("percent", 0), stage.GetHex("color", 0));
    });
    desc._has_colors = !desc._colors.empty();
}

void ParseCheckBoxDesc(const CXmlNode& node, SGuiCheckBoxDesc& desc,
                       const SGuiKindOrigin& origin)
{
    // Box and Check are required: a missing one is reported through RequireKindData with the
    // check's text and the kind's origin.
    const CXmlNode box_node = node.SelectNode("Box");
    RequireKindData(box_node.IsValid(), "box_node.IsValid()", node, origin);
    ParseSpritePart(box_node, desc._box);

    const CXmlNode check_node = node.SelectNode("Check");
    RequireKindData(check_node.IsValid(), "check_node.IsValid()", node, origin);
    ParseSpritePart(check_node, desc._check);

    const CXmlNode sound = node.SelectNode("Sound");
    // Both sounds are read without the current value as default, so sounds set before the call are
    // replaced even when Sound is absent.
    desc._hover_sound = sound.GetString("hover");
    desc._pressed_sound = sound.GetString("pressed");
}

void ParseIndicatorDesc(const CXmlNode& node, SGuiIndicatorDesc& desc)
{
    const CXmlNodeList states = node.SelectNodes("State");
    // The list is first sized to the element count and then grown to fit the largest index. For
    // example, two State elements with indices 0 and 4 give five states, and 1 to 3 keep whatever
    // they held. Elements without an index all land on 0, each later one reading over the earlier.
    desc._states.resize(states.GetCount());
    for (unsigned i = 0; i < states.GetCount(); ++i) {
        const CXmlNode element = states.GetItem(i);
        // A negative index names no state: such an element is skipped rather than written
        // outside the list.
        const int number = element.GetInt("index", 0);
        if (number < 0)
            continue;
        const size_t index = static_cast<size_t>(number);
        if (index >= desc._states.size())
            desc._states.resize(index + 1);
        ParseIndicatorState(element, desc._states[index]);
    }
}

} // namespace ovra
