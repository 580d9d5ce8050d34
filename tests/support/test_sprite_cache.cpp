/*
 * Stands in for the sprite cache, whose cell points at this object while it lives. Each sprite
 * added under an alias shows its whole texture in texels. A null or unknown alias gets one static
 * empty description.
 */
#include "test_sprite_cache.h"

#include "core/accessors.h"

namespace ovra::test {

TestSpriteCache::TestSpriteCache() { resources::sprite_cache.Fill({this, &_alive}); }

TestSpriteCache::~TestSpriteCache() { resources::sprite_cache.Clear(); }

SSpriteDesc& TestSpriteCache::Add(const std::string& alias,
                                  const core::ref_ptr<ITexture>& texture)
{
    // Adding an alias again replaces its description with a fresh one. The returned reference
    // stays valid while the alias is kept, since std::map does not move its elements.
    SSpriteDesc& desc = _sprites[alias] = SSpriteDesc();
    const auto width = static_cast<float>(texture->GetWidth());
    const auto height = static_cast<float>(texture->GetHeight());
    desc._quad._texture = texture;
    desc._texture_size = {width, height};
    desc._texture_rect = {0, 0, width, height};
    return desc;
}

const SSpriteDesc& TestSpriteCache::GetSprite(const char* alias)
{
    static const SSpriteDesc empty;
    const auto found = alias ? _sprites.find(alias) : _sprites.end();
    return found == _sprites.end() ? empty : found->second;
}

bool TestSpriteCache::HasSprite(const char* alias) const
{
    return alias && _sprites.count(alias) != 0;
}

} // namespace ovra::test
