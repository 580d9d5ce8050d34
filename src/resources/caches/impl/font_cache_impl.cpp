#include "resources/caches/impl/font_cache_impl.h"

#include "resources/caches/impl/scripts_only_cache.h"

namespace ovra::resources_impl {
namespace {

// Registers font scripts; keeps no fonts yet.
class CFontCache : public CScriptsOnlyCache<IFontCache> {
public:
    CFontCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache)
        : CScriptsOnlyCache(script, xml_cache, false)
    {
    }

    bool LoadResources(const char*) override { return true; }
    bool FreeResources(const char*) override { return true; }
};

} // namespace

std::unique_ptr<IFontCache> CreateFontCache(const ResourcesDesc& desc,
                                            const SCacheHandles& handles)
{
    return std::make_unique<CFontCache>(desc._font_script, handles._xml);
}

} // namespace ovra::resources_impl
