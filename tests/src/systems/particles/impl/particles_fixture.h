#pragma once

#include "resources/caches/impl/xml_cache_impl.h"
#include "systems/particles/impl/magic_system_impl.h"
#include "temp_files_test.h"
#include "test_device.h"

#include <map>
#include <string>
#include <vector>

// A texture whose pixels live in memory, lockable like the device's.
class memory_texture : public test_texture {
public:
    memory_texture(int width, int height)
        : test_texture("", false, {width, height}, {width, height}),
          pixels(static_cast<std::size_t>(width * height))
    {
    }
    void* Lock(bool, int x, int y, int, int) override
    {
        return pixels.data() + static_cast<std::size_t>(y * GetWidth() + x);
    }
    uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * GetWidth() + x)]; }

    std::vector<uint32_t> pixels;
};

// The test device with textures in memory: images are made on demand from a table of sizes,
// each pixel holding its own index.
class memory_device : public test_device {
public:
    std::map<std::string, ovra::core::ipoint> image_sizes;
    std::vector<ovra::core::ipoint> created;

    ovra::core::ref_ptr<ovra::ITexture> CreateTexture(int width, int height) override
    {
        created.push_back({width, height});
        return new memory_texture(width, height);
    }
    ovra::core::ref_ptr<ovra::ITexture> LoadTexture(const char* text, int, int,
                                                    const char*) override;
};

// The Magic system over the real file system and XML cache, reading files written into a
// fresh current folder.
class MagicSystemTest : public TempFilesTest {
protected:
    ~MagicSystemTest() override;

    // A script naming the files as its Data elements, with extra attributes on Magic.
    void WriteScript(const std::string& name, const std::vector<std::string>& files,
                     const std::string& attributes = "") const;
    // An effect file with one emitter of one particle type drawing the image at w x h.
    static std::string Effect(const std::string& emitter, const std::string& image = "p.png",
                              int w = 4, int h = 4, const std::string& extra = "");

    ovra::engine_impl::CMagicSystem& Magic();

    memory_device _device;

private:
    scoped_cell<ovra::IGraphics> _graphics_cell{&_device};
    ovra::resources_impl::CXmlCache _xml{false};
    scoped_cell<ovra::IXmlCache> _xml_cell{&_xml};
    ovra::core::singleton_ref<ovra::engine_impl::IMagicProvider> _magic;
};
