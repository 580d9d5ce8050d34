#pragma once

#include "core/geometry.h"
#include "kernel/sprite_types.h"

#include <cstdint>
#include <vector>

namespace ovra {

// Bits of SStaticSpriteDesc::_flags.
enum ESpriteFlags : int {
    SPRITE_H_FLIP = 1,
    SPRITE_V_FLIP = 2,
    SPRITE_SINGLE_COLOR = 4, // all four vertices share one colour
};

struct SSpriteFrame {
    core::rect _texture_rect; // texels
    core::point _offset;
    float _time = 0.0f; // seconds the frame is shown
};

// The part of a sprite description that does not animate.
struct SStaticSpriteDesc {
    // Vertices top-left, top-right, bottom-right, bottom-left at z 0.5, opaque white; the
    // texture and render state are set when the description is first used.
    SSpriteQuad _quad;
    core::point _texture_size; // texels, (0, 0) without a texture
    core::rect _texture_rect;  // texels
    core::point _hot_spot;     // texels from the rectangle's top-left corner
    int32_t _flags = 0;        // ESpriteFlags
    std::vector<core::point> _bound; // hit polygon, texels

    SStaticSpriteDesc()
    {
        for (SSpriteVertex& vertex : _quad._vertices)
            vertex.z = 0.5f;
        _quad._render_state = 1;
    }
};

// How to draw one picture from a texture, with its optional frame animation.
struct SSpriteDesc : SStaticSpriteDesc {
    std::vector<SSpriteFrame> _frames;
    int32_t _ani_mode = 0; // EAniMode bits
    int32_t _loops = 0;
    int32_t _start_frame = 0;
};

} // namespace ovra
