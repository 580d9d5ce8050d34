#include "resources/caches/impl/cursor_cache_impl.h"

#include "resources/caches/impl/scripts_only_cache.h"

namespace ovra::resources_impl {
namespace {

// Registers cursor scripts; keeps no cursors yet.
class CCursorCache : public CScriptsOnlyCache<ICursorCache> {
public:
    CCursorCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache)
        : CScriptsOnlyCache(script, xml_cache, false)
    {
    }

    bool LoadResources(int) override { return true; }
    int Purge() override { return 0; }
};

} // namespace

std::unique_ptr<ICursorCache> CreateCursorCache(const ResourcesDesc& desc,
                                                const SCacheHandles& handles)
{
    return std::make_unique<CCursorCache>(desc._cursor_script, handles._xml);
}

} // namespace ovra::resources_impl
