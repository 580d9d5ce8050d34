/*
 * Gives callers a mesh they may change without touching a cached one, and scales first-layer
 * texture coordinates once for each distinct frame mesh.
 */
#include "irr/object_mesh.h"

#include "irr/frame_animated_mesh.h"

#include <set>

namespace irr::scene {

IAnimatedMesh* CopyAnimatedMesh(IAnimatedMesh* mesh, const IMeshManipulator& manipulator)
{
    if (!mesh)
        return nullptr;
    if (const auto* frames = dynamic_cast<const CFrameAnimatedMesh*>(mesh))
        return frames->Copy();
    auto* copy = new SAnimatedMesh;
    for (u32 frame = 0; frame < mesh->getFrameCount(); ++frame) {
        // Each frame is copied on its own; addMesh takes its own reference, so the drop below
        // leaves the copy as the only owner.
        SMesh* one = manipulator.createMeshCopy(mesh->getMesh(static_cast<s32>(frame), 0));
        copy->addMesh(one);
        one->drop();
    }
    // The box is rebuilt from the copied frames, and the animation speed carries over.
    copy->recalculateBoundingBox();
    copy->setAnimationSpeed(mesh->getAnimationSpeed());
    return copy;
}

void ScaleTextureCoordinates(IAnimatedMesh* mesh, const core::vector2df& factor,
                             const IMeshManipulator& manipulator)
{
    if (!mesh)
        return;
    // Frames may share one mesh (a frame mesh blends into one set of buffers).
    std::set<IMesh*> scaled;
    for (u32 frame = 0; frame < mesh->getFrameCount(); ++frame) {
        IMesh* one = mesh->getMesh(static_cast<s32>(frame), 0);
        // A mesh already in the set fails the insert, so one mesh shared by ten frames is scaled
        // once, not ten times.
        if (one && scaled.insert(one).second)
            manipulator.scaleTCoords(one, factor, 1);
    }
}

} // namespace irr::scene
