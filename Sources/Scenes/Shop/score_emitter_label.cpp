/*
 * Loads the emitter names and offsets for a score label, and lays a score out as a leading emitter
 * followed by one emitter per character, centred on a point.
 */
#include "Scenes/Shop/score_emitter_label.h"

#include "xml/xml_node.h"

#include <string>

void ScoreEmitterLabel::Load(const ovra::CXmlNode& node)
{
    const ovra::CXmlNode digits = node.SelectNode("DigitEmitters");
    _digits.assign(10, {});
    for (int digit = 0; digit < 10; ++digit)
        _digits[static_cast<size_t>(digit)] = digits.GetString("digit" + std::to_string(digit));
    _minus = digits.GetString("minus");
    _alias = node.GetString("alias");
    _sound = node.GetString("sound");
    _offset = node.GetPoint("offset", {});
    _first_digit_offset = node.GetPoint("first_digit_offset", {});
    _next_digit_offset = node.GetPoint("next_digit_offset", {});
}

std::vector<ScoreEmitterLabel::Placed> ScoreEmitterLabel::Place(int score,
                                                                const ovra::core::point& centre) const
{
    const std::string text = std::to_string(score);
    const ovra::core::point anchor = centre + _offset;
    // Example: for "120" with first x offset 20 and next x offset 10, the start is anchor.x − (10
    // + 15) = anchor.x − 25.
    ovra::core::point at{anchor.x - (_first_digit_offset.x / 2.0f +
                                     _next_digit_offset.x / 2.0f * static_cast<float>(text.size())),
                         anchor.y};
    std::vector<Placed> placed{{_alias, at}};
    at += _first_digit_offset;
    for (const char c : text) {
        // Any character that is not a digit (only '-' comes from `to_string`) uses `_minus`, as
        // does a digit beyond a short `_digits` list.
        const bool digit = c >= '0' && c <= '9' && static_cast<size_t>(c - '0') < _digits.size();
        placed.push_back({digit ? _digits[static_cast<size_t>(c - '0')] : _minus, at});
        at += _next_digit_offset;
    }
    return placed;
}
