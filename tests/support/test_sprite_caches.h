#pragma once

#include "core/ref_ptr.h"
#include "kernel/texture.h"
#include "resources/caches/impl/render_state_cache_impl.h"
#include "resources/caches/impl/sprite_cache_impl.h"
#include "resources/caches/impl/texture_cache_impl.h"
#include "resources/caches/impl/xml_cache_impl.h"

#include <cstdint>
#include <string>

namespace ovra::test {

// The render-state, texture and sprite caches in their cells for the life of the object,
// reading scripts through the file system in its cell as the engine does. Needs the graphics
// device in its cell.
class TestSpriteCaches {
public:
    TestSpriteCaches();
    TestSpriteCaches(const TestSpriteCaches&) = delete;
    TestSpriteCaches& operator=(const TestSpriteCaches&) = delete;
    ~TestSpriteCaches();

    // A texture filled by fill(x, y) -> ARGB, kept by the texture cache under the name, so that
    // sprite scripts name it without an image file.
    template <class Fill>
    core::ref_ptr<ITexture> AddTexture(const std::string& name, int width, int height, Fill fill)
    {
        core::ref_ptr<ITexture> texture = MakeTexture(width, height);
        auto* pixels = static_cast<uint32_t*>(texture->Lock(false, 0, 0, 0, 0));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[y * texture->GetWidth() + x] = fill(x, y);
        texture->Unlock();
        Keep(name, texture);
        return texture;
    }
    core::ref_ptr<ITexture> AddSolidTexture(const std::string& name, int width, int height,
                                            uint32_t argb)
    {
        return AddTexture(name, width, height, [argb](int, int) { return argb; });
    }
    // Writes the elements as a resource script into the current folder and loads it.
    void LoadScript(const std::string& name, const std::string& elements);

    resources_impl::CTextureCache& textures() { return _textures; }
    resources_impl::CSpriteCache& sprites() { return _sprites; }

private:
    static core::ref_ptr<ITexture> MakeTexture(int width, int height);
    // Names the texture (after which it is read-only) and puts it into the texture cache.
    void Keep(const std::string& name, const core::ref_ptr<ITexture>& texture);
    template <class I>
    static core::singleton_ref<I> Handle(I* object)
    {
        return {object, &_alive};
    }

    resources_impl::CXmlCache _xml{false};
    resources_impl::CRenderStateCache _states{"", Handle<IXmlCache>(&_xml)};
    resources_impl::CTextureCache _textures{"", false, Handle<IXmlCache>(&_xml)};
    resources_impl::CSpriteCache _sprites{"",
                                          false,
                                          60.0f,
                                          Handle<IXmlCache>(&_xml),
                                          Handle<IRenderStateCache>(&_states),
                                          Handle<ITextureCache>(&_textures)};
    static inline const bool _alive = true;
};

} // namespace ovra::test
