#pragma once

#include "irr/irrlicht_api.h"

namespace irr::video {

// A material type the engine's driver draws with the render states of the last material.
class COvraMaterialRenderer : public IMaterialRenderer {
public:
    void OnSetMaterial(const SMaterial&, const SMaterial&, bool,
                       IMaterialRendererServices*) override
    {
    }
    bool OnRender(IMaterialRendererServices*, E_VERTEX_TYPE) override { return true; }
    void OnUnsetMaterial() override {}
    bool isTransparent() const override { return false; }
    s32 getRenderCapability() const override { return 0; }
};

// Solid materials: the material's own basic states.
class COvraMaterialRenderer_SOLID final : public COvraMaterialRenderer {
public:
    void OnSetMaterial(const SMaterial& material, const SMaterial& last_material, bool reset,
                       IMaterialRendererServices* services) override
    {
        services->setBasicRenderStates(material, last_material, reset);
    }
};

} // namespace irr::video
