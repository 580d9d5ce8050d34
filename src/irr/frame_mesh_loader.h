#pragma once

#include "irr/irrlicht_api.h"

namespace irr::scene {

// Gives the library our frame mesh files (".ovm", see platform/meshes/FORMAT.md).
class CFrameMeshLoader final : public IMeshLoader {
public:
    // The logger hears why a file is refused; it may be null.
    explicit CFrameMeshLoader(ILogger* logger) : _logger(logger) {}

    bool isALoadableFileExtension(const io::path& filename) const override;
    IAnimatedMesh* createMesh(io::IReadFile* file) override;

private:
    ILogger* _logger;
};

} // namespace irr::scene
