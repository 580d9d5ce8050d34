#pragma once

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace ovra {
class CSprite;
}

// A copy of the sprite, without its effects, whose texture shows the sprite's silhouette: every
// texel of alpha 3 and more in the colour (ARGB), the others clear. A texture that cannot be
// read or made gives a copy that shows nothing.
boost::shared_ptr<ovra::CSprite> MakeSilhouette(const ovra::CSprite& sprite, uint32_t argb);
