#pragma once

#include "engine_cells.h"
#include "graphics_fixture.h"
#include "recording_log.h"
#include "resources/caches/impl/render_state_cache_impl.h"
#include "resources/caches/impl/sprite_cache_impl.h"
#include "resources/caches/impl/texture_cache_impl.h"
#include "resources/caches/impl/xml_cache_impl.h"
#include "temp_file_system.h"
#include "xml/xml_file.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ovra::test {

// An element parsed from a few lines of XML.
inline CXmlNode element(const std::string& text)
{
    const core::ref_ptr<CXmlFile> file(new CXmlFile(text, true));
    return file->SelectNode("*");
}

// A real device with the texture and sprite caches in their cells, as controls find their
// pictures, over scripts written into a fresh current folder; a log that keeps its lines.
class ControlScreen : public kernel_impl::GraphicsFixture {
protected:
    ControlScreen();
    ~ControlScreen() override;
    void SetUp() override;
    void TearDown() override;

    // A texture whose texels are given by their position, kept by the texture cache under the
    // name.
    void AddTexture(const std::string& name, int width, int height,
                    const std::function<uint32_t(int x, int y)>& texel);
    // Loads a sprite script of the given elements.
    void LoadSprites(const std::string& body);

    recording_log log;
    ITextureCache& textures();

private:
    struct Caches;
    scoped_os_io _os;
    scoped_temp_file_system _files;
    scoped_cell<ILog> _log_cell{&log};
    std::unique_ptr<Caches> _caches;
};

} // namespace ovra::test
