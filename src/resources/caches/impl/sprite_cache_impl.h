#pragma once

#include "engine/engine_desc.h"
#include "resources/caches/impl/cache_handles.h"
#include "resources/caches/impl/resource_cache.h"
#include "resources/sprite_cache.h"

#include <memory>
#include <string>

namespace ovra::resources_impl {

struct SSpriteEntry {
    SSpriteDesc _desc;
    int _script = 0;
    std::string _texture_name;      // texture alias or file name
    std::string _render_state_name; // render-state alias
    int _frame_count = 0;
    float _frame_time = 0.0f; // seconds per frame
    bool _strip = false;      // frames are cut from the texture once it is there
};

// Sprite descriptions by alias, from "Sprite" elements at the top of a script or inside a
// "Texture" element (whose alias is then the default texture). Texture, render state and strip
// frames are resolved on first use.
class CSpriteCache : public CResourceCache<ISpriteCache, SSpriteEntry> {
public:
    CSpriteCache(const std::string& script, bool preload, float sprite_rate,
                 core::singleton_ref<IXmlCache> xml_cache,
                 core::singleton_ref<IRenderStateCache> render_state_cache,
                 core::singleton_ref<ITextureCache> texture_cache);

    bool LoadResources(const char* script) override;
    bool FreeResources(const char*) override { return true; }
    bool Purge() override;
    using ISpriteCache::GetSprite;
    const SSpriteDesc& GetSprite(const char* alias) override;
    using ISpriteCache::HasSprite;
    bool HasSprite(const char* alias) const override;

private:
    void ReadElements(const CXmlFile& document, int id) override;
    void ReadSprite(const CXmlNode& node, const std::string& default_texture, int id);
    void Fetch(SSpriteEntry& entry) const;

    core::singleton_ref<IRenderStateCache> _render_state_cache;
    core::singleton_ref<ITextureCache> _texture_cache;
    float _sprite_rate;
};

std::unique_ptr<ISpriteCache> CreateSpriteCache(const ResourcesDesc& desc,
                                                const SCacheHandles& handles);

} // namespace ovra::resources_impl
