#pragma once

#include "core/geometry.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ovra {
class CSprite;
}

// A new sprite of the alias with its hot spot at its centre, resized to `size` unless a
// component of it is 0. An alias the sprite cache lacks gives a sprite that shows nothing.
boost::shared_ptr<ovra::CSprite> MakeCentredSprite(const std::string& alias,
                                                   const ovra::core::point& size);
