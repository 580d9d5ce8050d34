#pragma once

#include "irr/engine_texture_base.h"

// An engine texture handed to the 3D library; its maker owns it, and it keeps the engine
// texture alive until then.
class CIrrTexture final : public irr::video::CEngineTextureBase {
public:
    explicit CIrrTexture(ovra::core::ref_ptr<ovra::ITexture> texture);
    bool hasMipMaps() const override { return false; }
};
