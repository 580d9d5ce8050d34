/*
 * Checks a level document before it is played and describes the first problem as a short phrase,
 * or gives an empty string when there is none. FindLevelFault checks the field, the settings, the
 * puzzle count and the cells in that order, and stops at the first fault. Later checks lean on
 * earlier ones: the cell check assumes the field size is already within bounds. When a chips depot
 * is held, it supplies the known ball types; without one, those checks are skipped.
 * FindLevelSizeFault bounds the document's byte size on its own.
 */
#include "Scenes/Game/Depots/level_checks.h"

#include "Scenes/Game/Depots/game_data_chips.h"
#include "depot_providers.h"

#include "core/geometry.h"
#include "core/parsers.h"
#include "core/strings.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

std::string Quoted(const char* name) { return std::string("\"") + name + "\""; }

// The shortest text that reads back as the same value: a value just outside a bound never reads
// as the bound itself.
std::string Number(float value)
{
    char text[32];
    // With no precision given, to_chars writes the shortest text that reads back exactly, so a
    // value just above 100 keeps its extra digits rather than printing as 100.
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// A fault when the attribute (its default when absent) is not a number from `low` to `high`.
std::string RangeFault(const ovra::CXmlNode& node, const char* name, float low, float high)
{
    // An absent attribute reads as 0, which passes any range that starts at 0.
    const float value = node.GetFloat(name, 0.0f);
    // NaN fails every comparison and infinities fail isfinite, so both are reported.
    if (std::isfinite(value) && value >= low && value <= high)
        return {};
    // An infinite upper bound is worded as a lower bound alone, for example: "play_time" is -1; it
    // must be a number of at least 0.
    const std::string range = std::isinf(high) ? "a number of at least " + Number(low)
                                               : "a number from " + Number(low) + " to " +
                                                     Number(high);
    return Quoted(name) + " is " + Number(value) + "; it must be " + range;
}

std::string FieldFault(const ovra::CXmlNode& field)
{
    // An invalid node means the level has no Field element.
    if (!field.IsValid())
        return "it has no \"Field\"";
    const int width = field.GetInt("width", 0);
    const int height = field.GetInt("height", 0);
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    // These are the bounds that CLevelDepot::Load asserts, so a document that fails them is
    // refused here with a message instead.
    if (width < 3 || height < 3)
        return "its field of " + size + " cells is smaller than 3 x 3";
    if (width > kMaxFieldColumns || height > kMaxFieldRows)
        return "its field of " + size + " cells is larger than the " +
               std::to_string(kMaxFieldColumns) + " x " + std::to_string(kMaxFieldRows) +
               " a screen shows";
    // Positions must be finite and not negative; no upper bound is set.
    for (const char* name : {"pos_x", "pos_y"})
        if (std::string fault = RangeFault(field, name, 0.0f, INFINITY); !fault.empty())
            return fault;
    return {};
}

// Every type the list names must be a chip the chips know: one they do not is left out of the
// level's balls, and a level left with none would never let a ball fall.
std::string UsedBallTypesFault(const ovra::CXmlNode& settings, const KnownBalls& known)
{
    // Without a lookup, as when no chips depot is held, the list is not checked.
    if (!known.knows)
        return {};
    for (const std::string& piece :
         ovra::core::tokenize(settings.GetString("use_ball_types"), " ,"))
        if (const int type = ovra::core::to_int(piece); !known.knows(type))
            return Quoted("use_ball_types") + " names ball type " + std::to_string(type) +
                   ", which the chips do not know";
    return {};
}

std::string SettingsFault(const ovra::CXmlNode& settings, const KnownBalls& known)
{
    // A count of 0 skips the upper bound on allow_ball_types below.
    const int known_ball_types = known.count;
    if (std::string fault = RangeFault(settings, "play_time", 0.0f, INFINITY); !fault.empty())
        return fault;
    for (const char* name : {"puzzle_ball_probability", "puzzle_ball_probability_at_start"})
        if (std::string fault = RangeFault(settings, name, 0.0f, 100.0f); !fault.empty())
            return fault;
    // The default of 4 matches CLevelDepot::Load, so an absent attribute is checked as the level
    // will read it.
    const int types = settings.GetInt("allow_ball_types", 4);
    if (types < 2)
        return Quoted("allow_ball_types") + " is " + std::to_string(types) +
               "; a level needs at least 2 ball types";
    if (known_ball_types > 0 && types > known_ball_types)
        return Quoted("allow_ball_types") + " is " + std::to_string(types) + "; the chips know " +
               std::to_string(known_ball_types) + " ball types";
    const ovra::core::point offset =
        ovra::core::parse_point(settings.GetString("start_level_emitter_offset"));
    // Only finiteness is checked, so any finite point passes.
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
        return Quoted("start_level_emitter_offset") + " is not a finite point";
    return UsedBallTypesFault(settings, known);
}

// Every cell the field builds is bounded here: one "Cell" for a cell at most, and no more
// layers than the puzzles list. Cells outside the field are skipped when read, but count.
std::string CellsFault(const ovra::CXmlNode& field, int puzzles)
{
    const int width = field.GetInt("width", 0);
    const int height = field.GetInt("height", 0);
    const ovra::CXmlNodeList cells = field.SelectNodes("Cell");
    const unsigned count = cells.GetCount();
    // Checked before the vector below is sized. FieldFault has already passed, so width * height
    // is within the screen's maximum.
    if (count > static_cast<unsigned>(width * height))
        return "it has " + std::to_string(count) + " \"Cell\" elements for a field of " +
               std::to_string(width * height) + " cells";
    std::vector<bool> named(static_cast<size_t>(width * height), false);
    for (unsigned i = 0; i < count; ++i) {
        const ovra::CXmlNode cell = cells.GetItem(i);
        const int x = cell.GetInt("x", 0);
        const int y = cell.GetInt("y", 0);
        const std::string at = std::string("(")
                                   .append(std::to_string(x))
                                   .append(", ")
                                   .append(std::to_string(y))
                                   .append(")");
        // Only in-field cells can clash: a cell at (9, 0) in a width-8 field is never marked.
        if (x >= 0 && x < width && y >= 0 && y < height) {
            const size_t index = static_cast<size_t>(x + y * width);
            if (named[index])
                return "it has more than one \"Cell\" at " + at;
            named[index] = true;
        }
        const int layers = cell.SelectNode("Tile").GetInt("puzzle_count", 0);
        // A cell may stack no more puzzle layers than the level lists.
        if (layers < 0 || layers > puzzles)
            return "the cell at " + at + " has a \"puzzle_count\" of " + std::to_string(layers) +
                   "; it must be from 0 to its " + std::to_string(puzzles) + " puzzles";
    }
    return {};
}

} // namespace

std::string FindLevelFault(const ovra::CXmlNode& level)
{
    const CChipsDepot* chips = chips_depot_holder.Get();
    if (!chips)
        return FindLevelFault(level, KnownBalls{});
    // The known count is the regular balls plus the bonus balls, and a type is known when GetChip
    // finds it.
    return FindLevelFault(level,
                          {static_cast<int>(chips->_balls.size() + chips->_bonus_balls.size()),
                           [chips](int type) { return chips->GetChip(type) != nullptr; }});
}

std::string FindLevelFault(const ovra::CXmlNode& level, const KnownBalls& known)
{
    if (!level.IsValid())
        return "it has no \"Level\"";
    const ovra::CXmlNode field = level.SelectNode("Field");
    if (std::string fault = FieldFault(field); !fault.empty())
        return fault;
    if (std::string fault = SettingsFault(level.SelectNode("Settings"), known); !fault.empty())
        return fault;
    // The count is capped here before CellsFault takes it as an int.
    const unsigned puzzles = level.SelectNode("Puzzles").SelectNodes("Puzzle").GetCount();
    if (puzzles > static_cast<unsigned>(kMaxLevelPuzzles))
        return "it lists " + std::to_string(puzzles) + " puzzles; a level may have at most " +
               std::to_string(kMaxLevelPuzzles);
    return CellsFault(field, static_cast<int>(puzzles));
}

std::string FindLevelSizeFault(size_t bytes)
{
    // The bound is inclusive: a document of exactly the maximum size passes.
    if (bytes <= kMaxLevelDocumentBytes)
        return {};
    return "it is " + std::to_string(bytes) + " bytes long; a level needs at most " +
           std::to_string(kMaxLevelDocumentBytes);
}
