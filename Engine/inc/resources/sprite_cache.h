#pragma once

#include "resources/script_cache.h"
#include "resources/sprite_desc.h"

#include <string>

namespace ovra {

// Sprite descriptions by alias. A description's texture, render state and strip frames are
// resolved the first time it is asked for.
// LoadResources resolves the descriptions of one script; FreeResources does nothing.
class ISpriteCache : public IScriptCache {
public:
    // Detaches every texture only descriptions and the texture cache hold, so that the texture
    // cache's Purge can release it; true when any was detached.
    virtual bool Purge() = 0;
    // A shared empty description for an empty or unknown alias. The reference stays valid
    // while the alias is defined.
    virtual const SSpriteDesc& GetSprite(const char* alias) = 0;
    virtual bool HasSprite(const std::string& alias) const { return HasSprite(alias.c_str()); }
    virtual bool HasSprite(const char* alias) const = 0;
    virtual ~ISpriteCache() = default;

    const SSpriteDesc& GetSprite(const std::string& alias) { return GetSprite(alias.c_str()); }
};

} // namespace ovra
