/*
 * Fixture support that builds XML, render-state, texture and sprite caches over the graphics
 * device and publishes the texture and sprite caches in their cells. SetUp creates the device
 * before the caches, and TearDown destroys the caches before the device. AddTexture fills a new
 * texture from a function of texel position and registers it by name. LoadSprites writes a sprite
 * script into the temporary file system and loads it.
 */
#include "control_screen.h"

namespace ovra::test {

struct ControlScreen::Caches {
    // Handle pairs each cache pointer with the address of this flag, which stays true.
    static inline const bool alive = true;
    template <class I>
    static core::singleton_ref<I> Handle(I* cache)
    {
        return {cache, &alive};
    }

    // Declared first because the caches below take a handle to it; members are initialized in
    // declaration order.
    resources_impl::CXmlCache _xml{false};
    resources_impl::CRenderStateCache _states{"", Handle<IXmlCache>(&_xml)};
    resources_impl::CTextureCache _textures{"", false, Handle<IXmlCache>(&_xml)};
    resources_impl::CSpriteCache _sprites{"",
                                          false,
                                          60.0f,
                                          Handle<IXmlCache>(&_xml),
                                          Handle<IRenderStateCache>(&_states),
                                          Handle<ITextureCache>(&_textures)};
    scoped_cell<ITextureCache> _textures_cell{&_textures};
    scoped_cell<ISpriteCache> _sprites_cell{&_sprites};
};

ControlScreen::ControlScreen() = default;
ControlScreen::~ControlScreen() = default;

ITextureCache& ControlScreen::textures() { return _caches->_textures; }

void ControlScreen::SetUp()
{
    GraphicsFixture::SetUp();
    // The caches are built only after the base SetUp has created the device.
    _caches = std::make_unique<Caches>();
}

void ControlScreen::TearDown()
{
    // The caches' textures go before the device.
    _caches.reset();
    GraphicsFixture::TearDown();
}

void ControlScreen::AddTexture(const std::string& name, int width, int height,
                               const std::function<uint32_t(int x, int y)>& texel)
{
    const core::ref_ptr<ITexture> texture = graphics->CreateTexture(width, height);
    // The texture is locked for writing, and rows are indexed by the texture's own GetWidth()
    // rather than the requested width.
    auto* texels = static_cast<uint32_t*>(texture->Lock(false, 0, 0, 0, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texels[y * texture->GetWidth() + x] = texel(x, y);
    texture->Unlock();
    // The texture is named before the cache adds it, and the cache keeps it under that name.
    graphics->SetTextureName(texture, name.c_str());
    _caches->_textures.AddTexture(texture);
}

void ControlScreen::LoadSprites(const std::string& body)
{
    // The elements are wrapped in a ResourceScript root, so the file parses as one script.
    _files.Write("sprites.xml", "<ResourceScript>" + body + "</ResourceScript>");
    _caches->_sprites.LoadScript("sprites.xml");
}

} // namespace ovra::test
