#pragma once

#include "kernel/sprite_types.h"
#include "kernel/texture.h"

#include <vector>

namespace ovra::engine_impl {

// One atlas page as a texture.
struct SMagicAtlas {
    core::ref_ptr<ITexture> _texture;
    int _width = 0;
    int _height = 0;
};

// A ready quad per texture frame; only the positions and colour change per particle.
struct SMagicQuad {
    SSpriteQuad _quad;
    bool _placed = false; // a frame that fits no atlas page is never drawn
};

// The quads of one particle type, in the type's frame order.
struct SMagicQuadList {
    const SMagicAtlas* _atlas = nullptr;
    std::vector<SMagicQuad> _quads;
};

} // namespace ovra::engine_impl
