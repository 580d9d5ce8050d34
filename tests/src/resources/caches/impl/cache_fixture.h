#pragma once

#include "resources/caches/impl/render_state_cache_impl.h"
#include "resources/caches/impl/sprite_cache_impl.h"
#include "resources/caches/impl/texture_cache_impl.h"
#include "resources/caches/impl/xml_cache_impl.h"
#include "temp_files_test.h"
#include "test_device.h"

#include <string>

// Caches over the real file system, reading scripts written into a fresh current folder, with
// the test device and a recording log in their cells. Names are written in lower case, as the
// caches read them.
class CacheTest : public TempFilesTest {
protected:
    void WriteScript(const std::string& name, const std::string& body) const
    {
        Write(name, "<ResourceScript>" + body + "</ResourceScript>");
    }
    template <class I>
    ovra::core::singleton_ref<I> Handle(I* cache) const
    {
        return {cache, &_alive};
    }
    ovra::core::singleton_ref<ovra::IXmlCache> XmlHandle()
    {
        return Handle<ovra::IXmlCache>(&_xml);
    }

    test_device _device;
    ovra::resources_impl::CXmlCache _xml{false};

private:
    static inline const bool _alive = true;
    scoped_cell<ovra::IGraphics> _graphics_cell{&_device};
};

// The sprite cache over the render-state and texture caches it reads through.
class SpriteCachesTest : public CacheTest {
protected:
    ovra::resources_impl::CRenderStateCache _states{"", XmlHandle()};
    ovra::resources_impl::CTextureCache _textures{"", false, XmlHandle()};
    ovra::resources_impl::CSpriteCache _sprites{"",
                                                false,
                                                60.0f,
                                                XmlHandle(),
                                                Handle<ovra::IRenderStateCache>(&_states),
                                                Handle<ovra::ITextureCache>(&_textures)};
};
