#include "resources/caches/impl/locale_cache_impl.h"

#include "resources/caches/impl/scripts_only_cache.h"

namespace ovra::resources_impl {
namespace {

// Registers locale scripts; keeps no locales yet.
class CLocaleCache : public CScriptsOnlyCache<ILocaleCache> {
public:
    CLocaleCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache)
        : CScriptsOnlyCache(script, xml_cache, true)
    {
    }

    bool LoadResources(const char*) override { return true; }
    bool FreeResources(const char*) override { return true; }
};

} // namespace

std::unique_ptr<ILocaleCache> CreateLocaleCache(const ResourcesDesc& desc,
                                                const SCacheHandles& handles)
{
    return std::make_unique<CLocaleCache>(desc._locale_script, handles._xml);
}

} // namespace ovra::resources_impl
