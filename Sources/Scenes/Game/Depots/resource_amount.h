#pragma once

namespace ovra {
class CXmlNode;
}

// An amount of one player counter: the counter index and how much.
struct ResourceAmount {
    int type = 0;
    int amount = 0;

    bool operator==(const ResourceAmount&) const = default;
};

// The "type" and "amount" attributes of an element, 0 when missing.
ResourceAmount ReadResourceAmount(const ovra::CXmlNode& element);
