#pragma once

#include "irr/engine_texture_base.h"
#include "kernel/graphics.h"

namespace irr::video {

// A texture the library makes from an image: the image scaled into an engine texture whose
// sides are powers of two.
class COvraTexture final : public CEngineTextureBase {
public:
    COvraTexture(IImage* image, const io::path& name, bool mip_maps, ovra::IGraphics& graphics,
                 ILogger* logger);
    bool hasMipMaps() const override { return _has_mip_maps; }

private:
    bool CopyImage(IImage* image);

    bool _has_mip_maps = false;
};

// The smallest power of two not below size (1 for sizes below 2).
u32 PowerOfTwoAtLeast(u32 size);

} // namespace irr::video
