#pragma once

#include "core/geometry.h"

#include <string>
#include <vector>

namespace ovra {
class CXmlNode;
}

// How a score is drawn as particle emitters: a leading emitter, then one emitter per digit,
// the number centred on a point.
struct ScoreEmitterLabel {
    // One emitter to start: its effect name and where.
    struct Placed {
        std::string name;
        ovra::core::point at;
    };

    std::vector<std::string> _digits; // index = digit value
    std::string _minus;               // the sign of a score below 0
    std::string _alias;
    std::string _sound;
    ovra::core::point _offset;
    ovra::core::point _first_digit_offset;
    ovra::core::point _next_digit_offset;

    // From a "ScoreEmitterLabel" element; missing parts leave empty names and zero offsets.
    void Load(const ovra::CXmlNode& node);
    // The leading emitter, then one per character of the score, the number centred on
    // `centre` + `_offset`.
    std::vector<Placed> Place(int score, const ovra::core::point& centre) const;
};
