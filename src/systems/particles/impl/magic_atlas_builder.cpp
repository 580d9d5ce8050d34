/*
 * Turns the packer's atlas pages into textures. BuildAtlasTextures makes one texture per page and
 * loads each placed image from the texture folder. CopyImage then writes the image's pixels into
 * the page's locked region: row by row when the sizes match, and through the BGRA resizer
 * otherwise. The result keeps page order, so a page index also indexes the returned vector.
 */
#include "systems/particles/impl/magic_atlas_builder.h"

#include "core/accessors.h"
#include "kernel/graphics.h"

#include <imaging/resize.h>

#include <cstdint>
#include <cstring>

namespace ovra::engine_impl {

namespace {

// The page's texture is locked at the image's place; both row lengths are the textures' widths.
void CopyImage(ITexture& image, ITexture& page, const particles::AtlasImage& place)
{
    const int image_width = image.GetImageWidth();
    const int image_height = image.GetImageHeight();
    // Nothing is copied for an empty image or an empty place.
    if (image_width < 1 || image_height < 1 || place.width < 1 || place.height < 1)
        return;
    const auto* source = static_cast<const uint32_t*>(image.Lock(true, 0, 0, 0, 0));
    if (!source)
        return;
    auto* target = static_cast<uint32_t*>(page.Lock(false, place.x, place.y, place.width,
                                                    place.height));
    if (target) {
        // Row strides are the textures' GetWidth values in 32-bit pixels, not the image widths;
        // the resizer takes them times 4 as byte strides.
        const std::size_t source_pitch = static_cast<std::size_t>(image.GetWidth());
        const std::size_t target_pitch = static_cast<std::size_t>(page.GetWidth());
        if (place.width == image_width && place.height == image_height) {
            for (int row = 0; row < place.height; ++row)
                std::memcpy(target + static_cast<std::size_t>(row) * target_pitch,
                            source + static_cast<std::size_t>(row) * source_pitch,
                            static_cast<std::size_t>(place.width) * 4);
        } else {
            imaging::resize_bgra(
                {reinterpret_cast<const uint8_t*>(source),
                 static_cast<uint32_t>(image_width), static_cast<uint32_t>(image_height),
                 source_pitch * 4},
                {reinterpret_cast<uint8_t*>(target), static_cast<uint32_t>(place.width),
                 static_cast<uint32_t>(place.height), target_pitch * 4});
        }
        page.Unlock();
    }
    // The source is unlocked even when the page could not be locked.
    image.Unlock();
}

} // namespace

std::vector<std::unique_ptr<SMagicAtlas>> BuildAtlasTextures(
    const std::vector<particles::AtlasPage>& pages, const std::string& texture_folder)
{
    std::vector<std::unique_ptr<SMagicAtlas>> atlases;
    for (const particles::AtlasPage& page : pages) {
        auto atlas = std::make_unique<SMagicAtlas>();
        atlas->_width = page.width;
        atlas->_height = page.height;
        // A page whose texture cannot be made still yields an atlas entry, with a null texture and
        // no images copied, so page indices stay aligned.
        atlas->_texture = kernel::graphics->CreateTexture(page.width, page.height);
        for (const particles::AtlasImage& place : page.images) {
            if (!atlas->_texture || place.image.empty())
                continue;
            const std::string file = texture_folder + place.image;
            core::ref_ptr<ITexture> image =
                kernel::graphics->LoadTexture(file.c_str(), 0, 0, nullptr);
            if (image)
                CopyImage(*image, *atlas->_texture, place);
        }
        atlases.push_back(std::move(atlas));
    }
    return atlases;
}

} // namespace ovra::engine_impl
