#pragma once

#include "irr/irr_texture.h"
#include "irr/irrlicht_api.h"
#include "objects/gfx_object_3d.h"

#include <array>
#include <vector>

namespace ovra {

// The library's side of a 3D object: its own mesh copy, the scene nodes that show it and the
// textures it made. Everything goes with the record: the nodes leave the scene and the
// textures are released once no material points at them.
struct CGfxObject3d::IrrlichtData {
    explicit IrrlichtData(irr::IrrlichtDevice* device);
    IrrlichtData(const IrrlichtData&) = delete;
    IrrlichtData& operator=(const IrrlichtData&) = delete;
    ~IrrlichtData();

    irr::scene::ISceneManager& Scene() const { return *_device->getSceneManager(); }

    irr::IrrlichtDevice* _device;
    irr::scene::IAnimatedMesh* _mesh = nullptr; // held
    irr::scene::IAnimatedMeshSceneNode* _node = nullptr;
    irr::scene::ICameraSceneNode* _camera = nullptr;
    irr::scene::ILightSceneNode* _light0 = nullptr;
    irr::scene::ILightSceneNode* _light1 = nullptr;
    std::array<irr::video::SLight, 2> _light_data;
    std::vector<CIrrTexture*> _textures; // held, one slot per material
    std::array<float, 2> _tex_scale{1.0f, 1.0f};
};

} // namespace ovra
