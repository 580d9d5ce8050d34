#pragma once

#include "core/geometry.h"

#include <array>
#include <string>
#include <vector>

namespace ovra {
class CXmlNode;
}

// A number drawn by particle effects: one effect name per decimal digit.
using DigitEmitterNames = std::array<std::string, 10>;

// The attributes "digit0" to "digit9" of the node; a missing one reads empty.
DigitEmitterNames ReadDigitEmitterNames(const ovra::CXmlNode& digits);

struct PlacedDigit {
    const std::string* emitter = nullptr;
    ovra::core::point at;
};

// The digits of the number's magnitude in reading order, the first at `first`, each next one
// `step` further on.
std::vector<PlacedDigit> PlaceDigits(long long number, const DigitEmitterNames& names,
                                     const ovra::core::point& first,
                                     const ovra::core::point& step);
// How many decimal digits the number's magnitude has (1 for 0).
int CountDigits(long long number);
