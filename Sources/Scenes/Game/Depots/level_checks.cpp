#include "Scenes/Game/Depots/level_checks.h"

#include "core/geometry.h"
#include "core/parsers.h"
#include "core/strings.h"
#include "xml/xml_node.h"

#include <cmath>
#include <initializer_list>

namespace {

std::string Quoted(const char* name) { return std::string("\"") + name + "\""; }

std::string Number(float value) { return ovra::core::format("%g", static_cast<double>(value)); }

// A fault when the attribute (its default when absent) is not a number from `low` to `high`.
std::string RangeFault(const ovra::CXmlNode& node, const char* name, float low, float high)
{
    const float value = node.GetFloat(name, 0.0f);
    if (std::isfinite(value) && value >= low && value <= high)
        return {};
    const std::string range = std::isinf(high) ? "a number of at least " + Number(low)
                                               : "a number from " + Number(low) + " to " +
                                                     Number(high);
    return Quoted(name) + " is " + Number(value) + "; it must be " + range;
}

std::string FieldFault(const ovra::CXmlNode& field)
{
    if (!field.IsValid())
        return "it has no \"Field\"";
    const int width = field.GetInt("width", 0);
    const int height = field.GetInt("height", 0);
    const std::string size = std::to_string(width) + " x " + std::to_string(height);
    if (width < 3 || height < 3)
        return "its field of " + size + " cells is smaller than 3 x 3";
    if (width > kMaxFieldColumns || height > kMaxFieldRows)
        return "its field of " + size + " cells is larger than the " +
               std::to_string(kMaxFieldColumns) + " x " + std::to_string(kMaxFieldRows) +
               " a screen shows";
    for (const char* name : {"pos_x", "pos_y"})
        if (std::string fault = RangeFault(field, name, 0.0f, INFINITY); !fault.empty())
            return fault;
    return {};
}

std::string SettingsFault(const ovra::CXmlNode& settings)
{
    if (std::string fault = RangeFault(settings, "play_time", 0.0f, INFINITY); !fault.empty())
        return fault;
    for (const char* name : {"puzzle_ball_probability", "puzzle_ball_probability_at_start"})
        if (std::string fault = RangeFault(settings, name, 0.0f, 100.0f); !fault.empty())
            return fault;
    if (const int types = settings.GetInt("allow_ball_types", 4); types < 2)
        return Quoted("allow_ball_types") + " is " + std::to_string(types) +
               "; a level needs at least 2 ball types";
    const ovra::core::point offset =
        ovra::core::parse_point(settings.GetString("start_level_emitter_offset"));
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y))
        return Quoted("start_level_emitter_offset") + " is not a finite point";
    return {};
}

} // namespace

std::string FindLevelFault(const ovra::CXmlNode& level)
{
    if (!level.IsValid())
        return "it has no \"Level\"";
    if (std::string fault = FieldFault(level.SelectNode("Field")); !fault.empty())
        return fault;
    return SettingsFault(level.SelectNode("Settings"));
}
