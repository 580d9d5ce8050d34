#pragma once

#include "irr/irrlicht_api.h"

namespace irr::scene {

// A mesh of one's own made from a shared (cached) mesh, so that changing its texture
// coordinates leaves the shared one alone. Frame meshes share their frames; other meshes are
// copied frame by frame. The caller drops the result.
IAnimatedMesh* CopyAnimatedMesh(IAnimatedMesh* mesh, const IMeshManipulator& manipulator);

// Scales the first texture coordinate set of every frame of the mesh.
void ScaleTextureCoordinates(IAnimatedMesh* mesh, const core::vector2df& factor,
                             const IMeshManipulator& manipulator);

} // namespace irr::scene
