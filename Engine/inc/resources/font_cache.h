#pragma once

#include "resources/font_glyph_table.h"

namespace ovra {

// Font glyph tables by alias, from "//ResourceScript/Font" elements (no includes).
class IFontCache {
public:
    virtual int LoadScript(const char* path) = 0;
    virtual bool UnloadScript(int id) = 0;
    virtual bool UnloadScript(const char* path) = 0;
    virtual void Clear() = 0;
    // Fetches the textures of one script's fonts (null: of every font); false when the script
    // is not loaded.
    virtual bool LoadResources(const char* script) = 0;
    // Does nothing: true.
    virtual bool FreeResources(const char* script) = 0;
    // A shared empty table (no texture) for a null, empty or unknown alias. The font's texture
    // is fetched when it has none yet.
    virtual const SFontGlyphTable& GetFont(const char* alias) = 0;
    virtual ~IFontCache() = default;
};

} // namespace ovra
