/*
 * Builds a 3D scroll on a 3D object. Its texture coordinates are stretched so that a texture of
 * one size maps as one of the target size, it is centred on the screen, and its node is scaled so
 * that a reference mesh's box projects to the target's pixel size. The constructor runs these
 * steps in that order because the fit projects into the object's rectangle at its final position.
 */
#include "objects/scroll_3d.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "irr/object_mesh.h"
#include "kernel/graphics.h"
#include "objects/gfx3d/irrlicht_data.h"
#include "objects/gfx3d/mesh_loading.h"
#include "objects/gfx3d/screen_projection.h"

#include <cmath>

namespace ovra {
namespace {

// a / b, or 1 when b is not above 0.
float ratio_or_one(int a, int b)
{
    // For example, 512 and 1024 give 0.5.
    return b > 0 ? static_cast<float>(a) / static_cast<float>(b) : 1.0f;
}

} // namespace

CScroll3d::CScroll3d(const std::string& mesh_file, const std::string& frame_mesh_file,
                     int texture_width, int texture_height,
                     const std::string& reference_mesh_file, int target_width,
                     int target_height)
    : CGfxObject3d(mesh_file, frame_mesh_file, 0, 0, 1, 0, 0)
{
    // Without a loaded mesh nothing more is set up.
    if (!_data)
        return;
    ScaleTextureCoordinates(texture_width, texture_height, target_width, target_height);
    if (kernel::graphics.IsValid()) {
        const core::point& size = GetSize();
        // This centres the object on whole pixels: a screen 800 wide and an object 300 wide give x
        // = 250.
        SetPosition(std::trunc((static_cast<float>(kernel::graphics->GetWidth()) - size.x) / 2),
                    std::trunc((static_cast<float>(kernel::graphics->GetHeight()) - size.y) / 2));
    }
    FitReference(reference_mesh_file, target_width, target_height);
}

void CScroll3d::ScaleTextureCoordinates(int texture_width, int texture_height, int target_width,
                                        int target_height)
{
    // Each axis is scaled by target over texture size, and a size of 0 or below leaves that axis
    // at 1.
    _data->_tex_scale = {ratio_or_one(target_width, texture_width),
                         ratio_or_one(target_height, texture_height)};
    // The object's own copy of the mesh: other objects of the same mesh keep theirs.
    irr::scene::ScaleTextureCoordinates(
        _data->_mesh, irr::core::vector2df(_data->_tex_scale[0], _data->_tex_scale[1]),
        *_data->Scene().getMeshManipulator());
}

void CScroll3d::FitReference(const std::string& reference_mesh_file, int target_width,
                             int target_height)
{
    irr::scene::IAnimatedMesh* reference =
        gfx3d_impl::LoadMesh(*_data->_device, reference_mesh_file);
    if (!reference)
        return;
    // The reference stands at the origin unscaled: its box is already in world units.
    const irr::core::aabbox3df& box = reference->getBoundingBox();
    // The camera's absolute transformation serves as the combined matrix for the projection.
    const irr::core::matrix4& combined = _data->_camera->getAbsoluteTransformation();
    const irr::core::matrix4& projection = _data->_camera->getProjectionMatrix();
    const core::point& position = GetPosition();
    const core::point& size = GetSize();
    const gfx3d_impl::SScreenRect rect{
        core::saturate_to_int(position.x), core::saturate_to_int(position.y),
        core::saturate_to_int(size.x), core::saturate_to_int(size.y)};
    gfx3d_impl::SScreenPoint first{}, second{};
    const bool projected =
        gfx3d_impl::ProjectToRect(combined.pointer(), projection.pointer(), box.MinEdge.X,
                                  box.MinEdge.Y, -box.MinEdge.Z, rect, first) &&
        gfx3d_impl::ProjectToRect(combined.pointer(), projection.pointer(), box.MaxEdge.X,
                                  box.MaxEdge.Y, -box.MaxEdge.Z, rect, second);
    const float width = second.x - first.x;
    const float height = second.y - first.y;
    // If either corner fails to project, the box collapses on an axis or a ratio is not finite,
    // the node keeps its current scale.
    if (!projected || width == 0.0f || height == 0.0f ||
        !std::isfinite(static_cast<float>(target_width) / width) ||
        !std::isfinite(static_cast<float>(target_height) / height)) {
        gfx3d_impl::Warn("3D scroll: reference mesh '%s' does not project; the mesh keeps its "
                         "size.",
                         reference_mesh_file);
        return;
    }
    // A target 400 pixels wide over a projected width of 200 gives a scale of 2.
    const float scale_x = static_cast<float>(target_width) / width;
    const float scale_y = static_cast<float>(target_height) / height;
    _node_scale = {scale_x, scale_y, 1.0f};
    _data->_node->setScale(irr::core::vector3df(scale_x, scale_y, 1.0f));
    // The absolute transformation is updated at once, so the new scale holds before the next scene
    // update.
    _data->_node->updateAbsolutePosition();
}

} // namespace ovra
