/*
 * Lets the library load ".ovm" files: it reads the whole file into a string, parses it and wraps
 * the parsed frames in a CFrameAnimatedMesh. Missing, empty, short-read or unparseable files give
 * null, and a parse failure is logged with the file name and parser error when a logger was
 * supplied.
 */
#include "irr/frame_mesh_loader.h"

#include "irr/frame_animated_mesh.h"

#include <string>

namespace irr::scene {

bool CFrameMeshLoader::isALoadableFileExtension(const io::path& filename) const
{
    return core::hasFileExtension(filename, "ovm");
}

IAnimatedMesh* CFrameMeshLoader::createMesh(io::IReadFile* file)
{
    if (!file || file->getSize() <= 0)
        return nullptr;
    std::string text(static_cast<size_t>(file->getSize()), '\0');
    // A short read returns null instead of parsing truncated text.
    if (file->read(text.data(), static_cast<u32>(text.size())) != static_cast<s32>(text.size()))
        return nullptr;
    meshes::ParseResult result = meshes::parse_frame_mesh(text);
    if (!result.mesh) {
        if (_logger)
            _logger->log("Frame mesh refused", (file->getFileName() + ": " +
                                                result.error.c_str()).c_str(), ELL_ERROR);
        return nullptr;
    }
    return new CFrameAnimatedMesh(std::move(*result.mesh));
}

} // namespace irr::scene
