#pragma once

#include "core/singleton.h"
#include "engine/engine_desc.h"
#include "resources/cursor_cache.h"
#include "resources/font_cache.h"
#include "resources/gui_cache.h"
#include "resources/locale_cache.h"
#include "resources/music_cache.h"
#include "resources/render_state_cache.h"
#include "resources/sound_cache.h"
#include "resources/sprite_cache.h"
#include "resources/texture_cache.h"
#include "resources/xml_cache.h"

namespace ovra::resources_impl {

// Owns the ten resource caches. Each getter hands out its cache with the provider's alive
// flag, or {null, false} when that cache does not exist.
//
// The caches are made, in this order, by one factory each, declared in the cache's own header
// in src/resources/caches/impl and taking (const ResourcesDesc&, const SCacheHandles&):
//   CreateXmlCache, CreateRenderStateCache, CreateTextureCache, CreateSoundCache,
//   CreateMusicCache, CreateSpriteCache, CreateFontCache, CreateLocaleCache, CreateGuiCache,
//   CreateCursorCache.
// SCacheHandles (cache_handles.h) holds the handles of the caches made before; a factory reads
// its script path and flags from the description.
class IResourceCachesProvider : public core::ISingleton {
public:
    virtual core::singleton_ref<IXmlCache> GetXmlCache() = 0;
    virtual core::singleton_ref<IRenderStateCache> GetRenderStateCache() = 0;
    virtual core::singleton_ref<ITextureCache> GetTextureCache() = 0;
    virtual core::singleton_ref<ISoundCache> GetSoundCache() = 0;
    virtual core::singleton_ref<IMusicCache> GetMusicCache() = 0;
    virtual core::singleton_ref<ISpriteCache> GetSpriteCache() = 0;
    virtual core::singleton_ref<IFontCache> GetFontCache() = 0;
    virtual core::singleton_ref<ILocaleCache> GetLocaleCache() = 0;
    virtual core::singleton_ref<IGuiCache> GetGuiCache() = 0;
    virtual core::singleton_ref<ICursorCache> GetCursorCache() = 0;
};

// Creates the caches; a failure of one destroys those made so far and is a crush report
// (an escaping crush_exception is thrown on unchanged).
core::singleton_ref<IResourceCachesProvider> CreateResourceCaches(const ResourcesDesc& desc);

} // namespace ovra::resources_impl
