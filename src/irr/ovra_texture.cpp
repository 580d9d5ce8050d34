/*
 * Builds engine textures from library images with sides rounded up to powers of two. The
 * constructor sizes and creates the engine texture and logs when it can't. CopyImage locks the
 * texture and scales the image into it as A8R8G8B8 at the texture's pitch. hasMipMaps answers true
 * only while the texture and its copy are in place.
 */
#include "irr/ovra_texture.h"

namespace irr::video {

u32 PowerOfTwoAtLeast(u32 size)
{
    u32 power = 1;
    // Doubling stops at 0x80000000 so it can't overflow; 300 gives 512, and 0 or 1 gives 1.
    while (power < size && power < 0x80000000u)
        power <<= 1;
    return power;
}

COvraTexture::COvraTexture(IImage* image, const io::path& name, bool mip_maps,
                           ovra::IGraphics& graphics, ILogger* logger)
    : CEngineTextureBase(name), _has_mip_maps(mip_maps)
{
    // Without an image, the texture keeps only its name.
    if (!image)
        return;
    _image_size = image->getDimension();
    const u32 width = PowerOfTwoAtLeast(_image_size.Width);
    const u32 height = PowerOfTwoAtLeast(_image_size.Height);
    Attach(graphics.CreateTexture(static_cast<int>(width), static_cast<int>(height)));
    // When the engine gives no texture, the rounded size is still recorded and mip maps are turned
    // off.
    if (!_texture) {
        _size.set(width, height);
        if (logger)
            logger->log("Could not create the texture", name.c_str(), ELL_WARNING);
        _has_mip_maps = false;
        return;
    }
    _has_mip_maps = _has_mip_maps && CopyImage(image);
}

bool COvraTexture::CopyImage(IImage* image)
{
    void* pixels = _texture->Lock(false, 0, 0, 0, 0);
    // A texture that can't be locked reports failure, and the caller then reports no mip maps.
    if (!pixels)
        return false;
    image->copyToScaling(pixels, _size.Width, _size.Height, ECF_A8R8G8B8, getPitch());
    _texture->Unlock();
    return true;
}

} // namespace irr::video
