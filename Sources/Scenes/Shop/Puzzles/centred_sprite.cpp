/*
 * Loads the alias's sprite from the sprite cache at (0, 0) and moves its hot spot to its centre,
 * so that positions name the centre. The sprite is resized only when both size components are
 * non-zero.
 */
#include "Scenes/Shop/Puzzles/centred_sprite.h"

#include "core/accessors.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"

#include <boost/make_shared.hpp>

boost::shared_ptr<ovra::CSprite> MakeCentredSprite(const std::string& alias,
                                                   const ovra::core::point& size)
{
    auto sprite = boost::make_shared<ovra::CSprite>(
        ovra::resources::sprite_cache->GetSprite(alias), 0.0f, 0.0f);
    sprite->SetHotSpot({sprite->GetWidth() / 2.0f, sprite->GetHeight() / 2.0f});
    if (size.x != 0.0f && size.y != 0.0f)
        sprite->SetSize(size);
    return sprite;
}
