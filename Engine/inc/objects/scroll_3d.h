#pragma once

#include "objects/gfx_object_3d.h"

#include <string>

namespace ovra {

// A 3D object centred on the screen whose texture coordinates and node are scaled so that a
// target region (target width x height texels of a texture of the given size) covers the
// target size on the screen, measured by where the reference mesh's box lands. It starts
// fully transparent; its owner shows it.
class CScroll3d : public CGfxObject3d {
public:
    CScroll3d(const std::string& mesh_file, const std::string& frame_mesh_file,
              int texture_width, int texture_height, const std::string& reference_mesh_file,
              int target_width, int target_height);

    const std::array<float, 3>& GetNodeScale() const { return _node_scale; }

private:
    void ScaleTextureCoordinates(int texture_width, int texture_height, int target_width,
                                 int target_height);
    void FitReference(const std::string& reference_mesh_file, int target_width,
                      int target_height);
};

} // namespace ovra
