#pragma once

#include "control_draw_fixture.h"
#include "resources/caches/impl/texture_cache_impl.h"
#include "resources/caches/impl/xml_cache_impl.h"

#include <memory>

namespace controls_test {

// Controls drawn by the real device with the texture cache in its cell, where controls find
// textures by name and their gray copies.
class TexturedControlTest : public ControlDrawTest {
protected:
    TexturedControlTest() : _textures(std::make_unique<Textures>()) {}

    void TearDown() override
    {
        _textures.reset();
        ControlDrawTest::TearDown();
    }

    // A painted texture kept by the texture cache under the name.
    core::ref_ptr<ITexture> AddTexture(const std::string& name, int width, int height,
                                       const std::function<uint32_t(int, int)>& paint)
    {
        const core::ref_ptr<ITexture> texture = PaintedTexture(width, height, paint);
        graphics->SetTextureName(texture, name.c_str());
        _textures->_cache.AddTexture(texture);
        return texture;
    }
    ITextureCache& textures() { return _textures->_cache; }

private:
    struct Textures {
        static inline const bool alive = true;
        resources_impl::CXmlCache _xml{false};
        resources_impl::CTextureCache _cache{"", false, {&_xml, &alive}};
        scoped_cell<ITextureCache> _cell{&_cache};
    };
    std::unique_ptr<Textures> _textures;
};

} // namespace controls_test
