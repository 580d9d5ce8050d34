/*
 * Finds meshes in the library's cache or reads them through the engine's file system, and logs the
 * 3D objects' warnings.
 */
#include "objects/gfx3d/mesh_loading.h"

#include "core/accessors.h"
#include "kernel/file_system.h"
#include "kernel/log.h"

namespace ovra::gfx3d_impl {

void Warn(const char* format, const std::string& name)
{
    // Without a log the warning is dropped.
    if (kernel::log.IsValid())
        kernel::log->Warning(format, name.c_str());
}

irr::scene::IAnimatedMesh* LoadMesh(irr::IrrlichtDevice& device, const std::string& name)
{
    irr::scene::ISceneManager* scene = device.getSceneManager();
    if (irr::scene::IAnimatedMesh* cached = scene->getMeshCache()->getMeshByName(name.c_str()))
        return cached;
    const core::ref_ptr<IReadData> data =
        kernel::file_system.IsValid() ? kernel::file_system->ReadFile(name.c_str()) : nullptr;
    // A missing, empty or null file is reported as not found.
    if (!data || data->GetSize() <= 0 || !data->GetData()) {
        Warn("3D object: mesh '%s' not found.", name);
        return nullptr;
    }
    // The library reads the bytes in place and does not free them.
    irr::io::IReadFile* file = device.getFileSystem()->createMemoryReadFile(
        const_cast<void*>(data->GetData()), data->GetSize(), name.c_str(), false);
    // Loading from a file adds the mesh to the cache under the file's name, so the next call
    // returns at the cache lookup. The drop releases this function's reference to the memory file.
    irr::scene::IAnimatedMesh* mesh = scene->getMesh(file);
    file->drop();
    if (!mesh)
        Warn("3D object: mesh '%s' cannot be loaded.", name);
    return mesh;
}

} // namespace ovra::gfx3d_impl
