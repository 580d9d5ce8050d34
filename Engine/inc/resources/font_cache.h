#pragma once

#include "resources/font_glyph_table.h"
#include "resources/script_cache.h"

namespace ovra {

// Font glyph tables by alias, from "//ResourceScript/Font" elements (no includes).
// LoadResources fetches the textures of one script's fonts; FreeResources does nothing.
class IFontCache : public IScriptCache {
public:
    // A shared empty table (no texture) for a null, empty or unknown alias. The font's texture
    // is fetched when it has none yet.
    virtual const SFontGlyphTable& GetFont(const char* alias) = 0;
    virtual ~IFontCache() = default;
};

} // namespace ovra
