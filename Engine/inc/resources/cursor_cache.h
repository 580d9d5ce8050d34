#pragma once

#include "core/geometry.h"

#include <string>

namespace ovra {

// Shapes of the system pointer.
enum ESystemCursor : int {
    SYSTEM_CURSOR_NONE = 0,
    SYSTEM_CURSOR_ARROW = 1,
    SYSTEM_CURSOR_HELP = 2,
    SYSTEM_CURSOR_IBEAM = 3,
    SYSTEM_CURSOR_WAIT = 4,
    SYSTEM_CURSOR_HAND = 5,
    SYSTEM_CURSOR_CROSS = 6,
};

// Bits of SCursorDesc::_sprite_mode.
enum ECursorSpriteMode : int {
    CURSOR_SPRITE_TAILED = 1,
    CURSOR_SPRITE_ANIMATE = 2,
    CURSOR_SPRITE_ANIMATEIDLE = 4,
};

// Bits of SCursorDesc::_emitter_mode.
enum ECursorEmitterMode : int {
    CURSOR_EMITTER_ONTOP = 1,
    CURSOR_EMITTER_MOVEASWHOLE = 2,
};

// One cursor: a drawn sprite, optionally animated, an optional particle emitter, and the system
// pointer shape used when the drawn cursor is not shown.
struct SCursorDesc {
    std::string _sprite;
    int _sprite_mode = 0;
    float _ani_pause = 0.0f;
    std::string _emitter;
    int _emitter_mode = 0;
    core::point _emitter_offset;
    int _system = SYSTEM_CURSOR_NONE;
};

// Cursor descriptions by alias.
class ICursorCache {
public:
    virtual int LoadScript(const char* path) = 0;
    virtual bool UnloadScript(const char* path) = 0;
    virtual void Clear() = 0;
    virtual bool LoadResources(int ignored) = 0;
    virtual int Purge() = 0;
    // A null, empty or unknown alias gives the base description: nothing drawn, the arrow.
    virtual const SCursorDesc& GetCursor(const char* alias) = 0;
    virtual ~ICursorCache() = default;
};

} // namespace ovra
