#pragma once

#include "systems/particles/impl/magic_quads.h"

#include <particles/atlas.h>

#include <memory>
#include <string>
#include <vector>

namespace ovra::engine_impl {

// Makes one texture per packed page and copies every image into its place, resized by area
// averaging when its size in the page differs from its own. Images are files of
// texture_folder; one that cannot be loaded leaves its place empty.
std::vector<std::unique_ptr<SMagicAtlas>> BuildAtlasTextures(
    const std::vector<particles::AtlasPage>& pages, const std::string& texture_folder);

} // namespace ovra::engine_impl
