/*
 * Decides rest from visibility and from how long the drawn digest has stayed unchanged.
 */
#include "rest_rule.h"

namespace ovra::engine_impl {

void rest_rule::OnDrawn(uint64_t digest, uint32_t now)
{
    if (_digest == digest)
        return;
    _digest = digest;
    _still_since = now;
}

bool rest_rule::IsResting(bool out_of_sight, uint32_t now) const
{
    // After Wake clears the digest, only being out of sight rests.
    return out_of_sight || (_digest && now - _still_since >= still_ms);
}

} // namespace ovra::engine_impl
