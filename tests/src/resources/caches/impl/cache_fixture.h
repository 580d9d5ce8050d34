#pragma once

#include "engine_cells.h"
#include "kernel/file_system/file_system_manager.h"
#include "recording_log.h"
#include "resources/caches/impl/render_state_cache_impl.h"
#include "resources/caches/impl/sprite_cache_impl.h"
#include "resources/caches/impl/texture_cache_impl.h"
#include "resources/caches/impl/xml_cache_impl.h"
#include "scoped_temp_folder.h"
#include "test_device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Caches over the real file system, reading scripts written into a fresh current folder, with
// the test device and a recording log in their cells.
class CacheTest : public ::testing::Test {
protected:
    CacheTest();
    ~CacheTest() override;

    // name is relative to the current folder and written in lower case, as the caches read it.
    void Write(const std::string& name, const std::string& text) const;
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

    recording_log _log;
    test_device _device;
    ovra::resources_impl::CXmlCache _xml{false};

private:
    static inline const bool _alive = true;
    scoped_os_io _os;
    scoped_cell<ovra::ILog> _log_cell{&_log};
    scoped_cell<ovra::IGraphics> _graphics_cell{&_device};
    scoped_temp_folder _folder;
    std::filesystem::path _previous_folder;
    ovra::core::singleton_ref<ovra::kernel_impl::IFileSystemManager> _file_system;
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
