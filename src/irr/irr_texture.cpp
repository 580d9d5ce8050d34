/*
 * Wraps an engine texture for the 3D library and, once one is attached, takes its image size from
 * it.
 */
#include "irr/irr_texture.h"

#include <utility>

CIrrTexture::CIrrTexture(ovra::core::ref_ptr<ovra::ITexture> texture) : CEngineTextureBase("")
{
    Attach(std::move(texture));
    if (_texture)
        _image_size.set(static_cast<irr::u32>(_texture->GetImageWidth()),
                        static_cast<irr::u32>(_texture->GetImageHeight()));
}
