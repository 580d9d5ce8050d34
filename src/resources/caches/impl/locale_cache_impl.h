#pragma once

#include "engine/engine_desc.h"
#include "resources/caches/impl/cache_handles.h"
#include "resources/caches/impl/resource_cache.h"
#include "resources/locale_cache.h"

#include <memory>
#include <string>

namespace ovra::resources_impl {

struct SLocaleEntry {
    core::ref_ptr<CLocale> _locale; // null until first asked for
    int _script = 0;
};

class CLocaleCache : public CResourceCache<ILocaleCache, SLocaleEntry> {
public:
    // Font slots above this index are refused: a slip in the data must not allocate millions
    // of empty fonts.
    static constexpr int max_font_index = 255;

    CLocaleCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache,
                 core::singleton_ref<IRenderStateCache> render_state_cache,
                 core::singleton_ref<IFontCache> font_cache);

    bool LoadResources(const char*) override { return true; }
    bool FreeResources(const char*) override { return true; }
    core::ref_ptr<CLocale> GetLocale(const char* alias) override;
    core::ref_ptr<CLocale> GetDefaultLocale() override;

private:
    void ReadRoot(const CXmlFile& document) override;
    void ReadElements(const CXmlFile& document, int id) override;
    void BuildLocale(const std::string& alias, SLocaleEntry& entry);

    core::singleton_ref<IRenderStateCache> _render_state_cache;
    core::singleton_ref<IFontCache> _font_cache;
    std::string _default_locale;
    std::string _first_locale; // the fallback when the default is missing
};

std::unique_ptr<ILocaleCache> CreateLocaleCache(const ResourcesDesc& desc,
                                                const SCacheHandles& handles);

} // namespace ovra::resources_impl
