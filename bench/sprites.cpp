// Draws N animated sprites a frame, described in a sprite script and made through the resource
// caches as the game makes them, and the same N plain quads straight through the graphics
// device, and prints CPU milliseconds per frame of both.
// Usage: bench_sprites [sprites per frame] [frames] [rounds]
#include "bench_files.h"
#include "bench_screen.h"
#include "bench_timing.h"
#include "objects/sprite.h"
#include "resources/caches/impl/render_state_cache_impl.h"
#include "resources/caches/impl/sprite_cache_impl.h"
#include "resources/caches/impl/texture_cache_impl.h"
#include "resources/caches/impl/xml_cache_impl.h"

#include <boost/make_shared.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using namespace ovra;

// These write the value's bytes in host order, which matches the bitmap's little-endian fields
// only on a little-endian host.
void Put32(std::ofstream& out, uint32_t value) { out.write(reinterpret_cast<char*>(&value), 4); }
void Put16(std::ofstream& out, uint16_t value) { out.write(reinterpret_cast<char*>(&value), 2); }

// A strip of 8 frames of 64 x 64 as a 32-bit top-down bitmap.
void WriteStrip(const std::filesystem::path& path)
{
    // A width of 512 holds the 8 frames side by side.
    const int width = 512, height = 64;
    std::ofstream out(path, std::ios::binary);
    out.write("BM", 2);
    // The file size is the 54 bytes of the two headers plus 512 x 64 x 4 pixel bytes, 131126 in
    // all; pixels start at offset 54.
    Put32(out, 54 + width * height * 4);
    Put32(out, 0);
    Put32(out, 54);
    Put32(out, 40);
    Put32(out, width);
    // A negative height marks rows stored top row first.
    Put32(out, static_cast<uint32_t>(-height));
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);
    Put32(out, width * height * 4);
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    // The frame index x / 64, times 30, goes into the second byte, so each frame has its own
    // shade; x = 200 is frame 3, which gives 90.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            Put32(out, 0xFF000000u | static_cast<uint32_t>(x / 64 * 30) << 8 | 0x80u);
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int frames = argc > 2 ? std::atoi(argv[2]) : 30;
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 7;

    // Built first: it provides the fresh current folder where the bitmap and the script below are
    // written, and it fills the file system cell.
    bench::CBenchFiles files("sprites");
    WriteStrip("strip.bmp");
    std::ofstream("graphics.xml")
        << "<ResourceScript><RenderState alias=\"blend\"/>"
           "<Texture alias=\"strip\" file=\"strip.bmp\"/>"
           "<Sprite alias=\"runner\" texture=\"strip\" rect=\"0, 0, 64, 64\" fps=\"15\" "
           "frames=\"8\" ani_mode=\"LOOP\"/></ResourceScript>";
    bench::CBenchScreen screen("sprites");
    IGraphics* graphics = screen.graphics();

    // The three caches share one XML cache over graphics.xml. Handle wraps these local objects,
    // which live until main returns.
    resources_impl::CXmlCache xml(false);
    resources_impl::CRenderStateCache states("graphics.xml", bench::Handle<IXmlCache>(&xml));
    resources_impl::CTextureCache textures("graphics.xml", true, bench::Handle<IXmlCache>(&xml));
    resources_impl::CSpriteCache sprites("graphics.xml", true, 60.0f,
                                         bench::Handle<IXmlCache>(&xml),
                                         bench::Handle<IRenderStateCache>(&states),
                                         bench::Handle<ITextureCache>(&textures));
    const SSpriteDesc& desc = sprites.GetSprite("runner");

    std::vector<boost::shared_ptr<CSprite>> runners;
    std::vector<SSpriteQuad> quads;
    // The same placement as in bench/quads.cpp: x = i * 37 mod 736 and y = i * 53 mod 536, so
    // every sprite lies inside 800 by 600.
    for (int i = 0; i < count; ++i) {
        const auto x = static_cast<float>((i * 37) % (800 - 64));
        const auto y = static_cast<float>((i * 53) % (600 - 64));
        runners.push_back(boost::make_shared<CSprite>(desc, x, y));
        runners.back()->StartAnimation();
        // The quad is copied once, right after StartAnimation. The plain path therefore draws the
        // same geometry and texture, but keeps the texture coordinates of that moment.
        quads.push_back(runners.back()->GetQuad());
    }

    std::vector<double> sprite_rounds, quad_rounds;
    for (int round = 0; round < rounds; ++round) {
        sprite_rounds.push_back(bench::CpuMsPerFrame(frames, [&] {
            graphics->BeginScene(nullptr);
            graphics->Clear(0xFF000000u, CLEAR_COLOR);
            for (const boost::shared_ptr<CSprite>& runner : runners) {
                // Each sprite advances by a fixed 1/60 s before it renders, so the animation work
                // counts in the timing.
                runner->Update(1.0f / 60);
                runner->Render();
            }
            graphics->EndScene();
        }));
        quad_rounds.push_back(bench::CpuMsPerFrame(frames, [&] {
            graphics->BeginScene(nullptr);
            graphics->Clear(0xFF000000u, CLEAR_COLOR);
            for (const SSpriteQuad& quad : quads)
                graphics->DrawQuad(quad);
            graphics->EndScene();
        }));
    }
    const double sprite_ms = bench::Median(sprite_rounds), quad_ms = bench::Median(quad_rounds);
    std::printf("%d animated sprites of 64x64 per frame, median of %d rounds of %d frames\n",
                count, rounds, frames);
    std::printf("sprites:     %7.3f ms CPU per frame\n", sprite_ms);
    std::printf("plain quads: %7.3f ms CPU per frame\n", quad_ms);
    // The sprite path's extra CPU time in percent; 2.4 ms against 2.0 ms gives 20.0%.
    std::printf("sprite layer adds %.1f%%\n", (sprite_ms / quad_ms - 1.0) * 100.0);

    return 0;
}
