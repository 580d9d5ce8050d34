/*
 * Installs the render-state, texture and sprite caches, which share one XML cache, in their
 * resource cells for the object's life, and clears the cells in reverse order at the end. Scripts
 * are written into the current folder and loaded by both the render-state and sprite caches.
 * Textures are made on the device, named, and handed to the texture cache.
 */
#include "test_sprite_caches.h"

#include "core/accessors.h"
#include "kernel/graphics.h"

#include <fstream>

namespace ovra::test {

TestSpriteCaches::TestSpriteCaches()
{
    resources::render_state_cache.Fill(Handle<IRenderStateCache>(&_states));
    resources::texture_cache.Fill(Handle<ITextureCache>(&_textures));
    resources::sprite_cache.Fill(Handle<ISpriteCache>(&_sprites));
}

TestSpriteCaches::~TestSpriteCaches()
{
    resources::sprite_cache.Clear();
    resources::texture_cache.Clear();
    resources::render_state_cache.Clear();
}

void TestSpriteCaches::LoadScript(const std::string& name, const std::string& elements)
{
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(name) << "<ResourceScript>" << elements << "</ResourceScript>";
    _states.LoadScript(name.c_str());
    _sprites.LoadScript(name.c_str());
}

core::ref_ptr<ITexture> TestSpriteCaches::MakeTexture(int width, int height)
{
    return kernel::graphics->CreateTexture(width, height);
}

void TestSpriteCaches::Keep(const std::string& name, const core::ref_ptr<ITexture>& texture)
{
    kernel::graphics->SetTextureName(texture, name.c_str());
    _textures.AddTexture(texture);
}

} // namespace ovra::test
