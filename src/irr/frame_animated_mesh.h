#pragma once

#include "irr/irrlicht_api.h"

#include <meshes/frame_mesh.h>

#include <memory>
#include <vector>

namespace irr::scene {

// A mesh of our frame mesh format: one buffer per part whose positions and normals are blended
// between two frames on request; triangles and texture coordinates stay. Copies share the
// frames and keep texture coordinates of their own.
class CFrameAnimatedMesh final : public IAnimatedMesh {
public:
    explicit CFrameAnimatedMesh(meshes::FrameMesh mesh);
    ~CFrameAnimatedMesh() override;
    CFrameAnimatedMesh(const CFrameAnimatedMesh&) = delete;
    CFrameAnimatedMesh& operator=(const CFrameAnimatedMesh&) = delete;

    // A mesh over the same frames with a copy of this one's texture coordinates.
    CFrameAnimatedMesh* Copy() const;

    u32 getFrameCount() const override;
    f32 getAnimationSpeed() const override { return _frames_per_second; }
    void setAnimationSpeed(f32 fps) override { _frames_per_second = fps; }
    // detailLevel carries the fraction past the frame in thousandths, as the library's scene
    // node passes it; the blend goes towards the next frame of the loop.
    IMesh* getMesh(s32 frame, s32 detailLevel, s32 startFrameLoop, s32 endFrameLoop) override;
    E_ANIMATED_MESH_TYPE getMeshType() const override { return EAMT_UNKNOWN; }

    u32 getMeshBufferCount() const override { return _buffers->getMeshBufferCount(); }
    IMeshBuffer* getMeshBuffer(u32 nr) const override { return _buffers->getMeshBuffer(nr); }
    IMeshBuffer* getMeshBuffer(const video::SMaterial& material) const override
    {
        return _buffers->getMeshBuffer(material);
    }
    const core::aabbox3d<f32>& getBoundingBox() const override
    {
        return _buffers->getBoundingBox();
    }
    void setBoundingBox(const core::aabbox3df& box) override { _buffers->setBoundingBox(box); }
    void setMaterialFlag(video::E_MATERIAL_FLAG flag, bool newvalue) override
    {
        _buffers->setMaterialFlag(flag, newvalue);
    }
    void setHardwareMappingHint(E_HARDWARE_MAPPING newMappingHint, E_BUFFER_TYPE buffer) override
    {
        _buffers->setHardwareMappingHint(newMappingHint, buffer);
    }
    void setDirty(E_BUFFER_TYPE buffer) override { _buffers->setDirty(buffer); }

private:
    // The parsed frames and the normals derived from them (x, y, z per vertex, frame after
    // frame, per part).
    struct SFrames {
        meshes::FrameMesh mesh;
        std::vector<std::vector<f32>> normals;
        core::aabbox3df box;
    };

    explicit CFrameAnimatedMesh(std::shared_ptr<const SFrames> frames);
    static std::shared_ptr<const SFrames> Prepare(meshes::FrameMesh mesh);
    void BuildBuffers();
    void Blend(u32 frame, u32 next, f32 weight);

    std::shared_ptr<const SFrames> _frames;
    SMesh* _buffers = nullptr;
    f32 _frames_per_second = 30.0f;
    // What the buffers show now; none yet at first.
    s32 _shown_frame = -1;
    s32 _shown_next = -1;
    f32 _shown_weight = -1.0f;
};

} // namespace irr::scene
