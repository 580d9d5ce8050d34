#pragma once

#include "engine/engine_desc.h"
#include "resources/caches/impl/cache_handles.h"
#include "resources/caches/impl/resource_cache.h"
#include "resources/font_cache.h"

#include <memory>
#include <string>

namespace ovra::resources_impl {

struct SFontEntry {
    SFontGlyphTable _table;
    int _script = 0;
    std::string _texture_name; // texture alias or file name
};

// Builds glyph tables from font scripts: each "Line" is a band of the texture and each
// "Letter" in it marks where a character's picture starts; the next letter (or the line's
// "x_right") closes it.
class CFontCache : public CResourceCache<IFontCache, SFontEntry> {
public:
    CFontCache(const std::string& script, bool preload, core::singleton_ref<IXmlCache> xml_cache,
               core::singleton_ref<ITextureCache> texture_cache);

    bool LoadResources(const char* script) override;
    bool FreeResources(const char*) override { return true; }
    const SFontGlyphTable& GetFont(const char* alias) override;

private:
    void ReadElements(const CXmlFile& document, int id) override;
    void ReadFont(const CXmlNode& node, int id);
    void FetchTexture(SFontEntry& entry) const;

    core::singleton_ref<ITextureCache> _texture_cache;
};

std::unique_ptr<IFontCache> CreateFontCache(const ResourcesDesc& desc,
                                            const SCacheHandles& handles);

} // namespace ovra::resources_impl
