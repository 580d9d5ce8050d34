#pragma once

#include "core/ref_ptr.h"
#include "kernel/texture.h"
#include "objects/gfx_object.h"
#include "objects/mesh_frame_animator.h"

#include <array>
#include <memory>
#include <string>

namespace ovra {

// An animated mesh of the 3D library shown inside the object's rectangle: lit by two
// directional lights and framed by a camera so that the mesh's frame box (or that of a
// separate frame mesh) fills two thirds of the rectangle's height. One mesh unit is one
// logical pixel of the base size. Meshes come from the file system (the pak archive first)
// through the library's mesh cache; each object plays and textures its own copy.
class CGfxObject3d : public AGfxObject {
public:
    // An empty frame-mesh name frames the mesh itself. An object whose mesh does not load
    // stays empty (size 0, draws nothing) after a warning.
    CGfxObject3d(const std::string& mesh_file, const std::string& frame_mesh_file, float x,
                 float y, float transparency, float scale_x, float scale_y);
    CGfxObject3d(const CGfxObject3d&) = delete;
    CGfxObject3d& operator=(const CGfxObject3d&) = delete;
    ~CGfxObject3d() override;

    bool IsAnimating() override { return false; }
    boost::shared_ptr<AGfxObject> Clone() override { return {}; }

    // Shows the texture on the material of that index; an index past the materials changes
    // nothing.
    void SetTexture(unsigned index, const core::ref_ptr<ITexture>& texture);
    // The texture shown on the material of that index; null when none was set or past the end.
    core::ref_ptr<ITexture> GetTexture(unsigned index) const;
    void SetAnimationMode(int mode);
    void SetAnimationFrame(unsigned frame);
    // Started, stopped and asked for its frame by the owner.
    SMeshFrameAnimator& GetAnimator();
    // The frame the mesh shows (a sixteenth of the animator's step); 0 for an empty object.
    float GetShownFrame() const;
    // False when the mesh did not load.
    bool IsLoaded() const { return _data != nullptr; }

    struct IrrlichtData;

protected:
    void OnTransparencyChanged() override;
    void OnUpdate(float dt) override;
    void OnRender() override;

    std::shared_ptr<IrrlichtData> _data;
    std::array<float, 3> _node_scale{};

private:
    // An empty object plays a default of 30 frames at 30 a second, showing nothing.
    SMeshFrameAnimator _animator;
};

} // namespace ovra
