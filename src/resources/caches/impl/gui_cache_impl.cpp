#include "resources/caches/impl/gui_cache_impl.h"

#include "resources/caches/impl/scripts_only_cache.h"

namespace ovra::resources_impl {
namespace {

// Registers GUI-kind scripts; keeps no kinds yet.
class CGuiCache : public CScriptsOnlyCache<IGuiCache> {
public:
    CGuiCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache)
        : CScriptsOnlyCache(script, xml_cache, true)
    {
    }

    bool LoadResources(const char*) override { return true; }
    bool FreeResources(const char*) override { return true; }
};

} // namespace

std::unique_ptr<IGuiCache> CreateGuiCache(const ResourcesDesc& desc,
                                          const SCacheHandles& handles)
{
    return std::make_unique<CGuiCache>(desc._gui_script, handles._xml);
}

} // namespace ovra::resources_impl
