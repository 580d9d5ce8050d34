#pragma once

#include "core/ref_ptr.h"
#include "kernel/texture.h"
#include "resources/sprite_cache.h"

#include <map>
#include <string>

namespace ovra::test {

// Sprite descriptions by alias, each showing a whole texture, in the sprite cache's cell for
// the life of the object. An unknown alias gives the shared empty description, as the engine's
// cache does.
class TestSpriteCache : public ISpriteCache {
public:
    TestSpriteCache();
    TestSpriteCache(const TestSpriteCache&) = delete;
    TestSpriteCache& operator=(const TestSpriteCache&) = delete;
    ~TestSpriteCache() override;

    // The description of the whole texture under the alias, for the test to adjust.
    SSpriteDesc& Add(const std::string& alias, const core::ref_ptr<ITexture>& texture);

    int LoadScript(const char*) override { return 0; }
    bool UnloadScript(int) override { return false; }
    bool UnloadScript(const char*) override { return false; }
    void Clear() override { _sprites.clear(); }
    bool LoadResources(const char*) override { return true; }
    bool FreeResources(const char*) override { return true; }
    bool Purge() override { return false; }
    const SSpriteDesc& GetSprite(const char* alias) override;
    using ISpriteCache::GetSprite;
    using ISpriteCache::HasSprite;
    bool HasSprite(const char* alias) const override;

private:
    std::map<std::string, SSpriteDesc> _sprites;
    bool _alive = true;
};

} // namespace ovra::test
