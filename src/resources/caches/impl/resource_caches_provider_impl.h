/*
 * Declares the provider that owns one instance of each resource cache and hands out singleton
 * handles to them. Make both stores a new cache and fills its slot in the shared SCacheHandles.
 * Each getter turns the owned pointer into a handle through Handle.
 */
#pragma once

#include "resources/caches/impl/cache_handles.h"
#include "resources/caches/resource_caches_provider.h"

#include <memory>

namespace ovra::resources_impl {

// Makes the ten caches in their fixed order, each seeing those made before it, and destroys
// them in reverse.
class CResourceCachesProvider
    : public core::managed_singleton<CResourceCachesProvider, IResourceCachesProvider> {
public:
    explicit CResourceCachesProvider(const ResourcesDesc& desc);
    ~CResourceCachesProvider() override;

    core::singleton_ref<IXmlCache> GetXmlCache() override { return Handle(_xml); }
    core::singleton_ref<IRenderStateCache> GetRenderStateCache() override
    {
        return Handle(_render_state);
    }
    core::singleton_ref<ITextureCache> GetTextureCache() override { return Handle(_texture); }
    core::singleton_ref<ISoundCache> GetSoundCache() override { return Handle(_sound); }
    core::singleton_ref<IMusicCache> GetMusicCache() override { return Handle(_music); }
    core::singleton_ref<ISpriteCache> GetSpriteCache() override { return Handle(_sprite); }
    core::singleton_ref<IFontCache> GetFontCache() override { return Handle(_font); }
    core::singleton_ref<ILocaleCache> GetLocaleCache() override { return Handle(_locale); }
    core::singleton_ref<IGuiCache> GetGuiCache() override { return Handle(_gui); }
    core::singleton_ref<ICursorCache> GetCursorCache() override { return Handle(_cursor); }

private:
    template <class I>
    core::singleton_ref<I> Handle(const std::unique_ptr<I>& cache) const
    {
        // A cache that was never made, or was reset after a failed creation, gives an empty
        // handle.
        return cache ? interface_ref(cache.get()) : core::singleton_ref<I>{};
    }
    // The signature shared by the Create...Cache functions passed to Make.
    template <class I>
    using cache_factory = std::unique_ptr<I> (*)(const ResourcesDesc&, const SCacheHandles&);

    // Makes one cache and records its handle for the caches made after it.
    template <class I>
    void Make(std::unique_ptr<I>& cache, cache_factory<I> factory, const ResourcesDesc& desc,
              SCacheHandles& made, core::singleton_ref<I>& handle)
    {
        // The factory sees only the handles recorded by earlier Make calls; this cache's own
        // handle is still empty while it is being created.
        cache = factory(desc, made);
        // Recorded after the factory returns, so a null result leaves an empty handle for the
        // caches made later.
        handle = Handle(cache);
    }
    void CreateCaches(const ResourcesDesc& desc);
    void DestroyCaches();

    std::unique_ptr<IXmlCache> _xml;
    std::unique_ptr<IRenderStateCache> _render_state;
    std::unique_ptr<ITextureCache> _texture;
    std::unique_ptr<ISoundCache> _sound;
    std::unique_ptr<IMusicCache> _music;
    std::unique_ptr<ISpriteCache> _sprite;
    std::unique_ptr<IFontCache> _font;
    std::unique_ptr<ILocaleCache> _locale;
    std::unique_ptr<IGuiCache> _gui;
    std::unique_ptr<ICursorCache> _cursor;
};

} // namespace ovra::resources_impl
