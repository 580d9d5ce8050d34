#pragma once

#include "core/singleton.h"
#include "resources/cursor_cache.h"
#include "resources/font_cache.h"
#include "resources/gui_cache.h"
#include "resources/locale_cache.h"
#include "resources/music_cache.h"
#include "resources/render_state_cache.h"
#include "resources/sound_cache.h"
#include "resources/sprite_cache.h"
#include "resources/texture_cache.h"
#include "resources/xml_cache.h"

namespace ovra::resources_impl {

// The caches made so far, handed to each cache factory in creation order; a cache not made yet
// is {null, false}.
struct SCacheHandles {
    core::singleton_ref<IXmlCache> _xml;
    core::singleton_ref<IRenderStateCache> _render_state;
    core::singleton_ref<ITextureCache> _texture;
    core::singleton_ref<ISoundCache> _sound;
    core::singleton_ref<IMusicCache> _music;
    core::singleton_ref<ISpriteCache> _sprite;
    core::singleton_ref<IFontCache> _font;
    core::singleton_ref<ILocaleCache> _locale;
    core::singleton_ref<IGuiCache> _gui;
    core::singleton_ref<ICursorCache> _cursor;
};

} // namespace ovra::resources_impl
