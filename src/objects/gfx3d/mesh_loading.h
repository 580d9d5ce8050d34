#pragma once

#include "irr/irrlicht_api.h"

#include <string>

namespace ovra::gfx3d_impl {

// The mesh of that file from the library's mesh cache, read once through the engine's file
// system (the pak archive first) and handed to the library from memory under the file's
// name. Null, after a warning, when the file is missing or no loader takes it. The cache
// keeps the mesh.
irr::scene::IAnimatedMesh* LoadMesh(irr::IrrlichtDevice& device, const std::string& name);

// Logs a warning of the 3D objects.
void Warn(const char* format, const std::string& name);

} // namespace ovra::gfx3d_impl
