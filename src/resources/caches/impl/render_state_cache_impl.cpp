/*
 * Gives each render-state alias of the loaded scripts a device id, registering its default state
 * with the graphics kernel on first request.
 */
#include "resources/caches/impl/render_state_cache_impl.h"

#include "core/accessors.h"
#include "kernel/graphics.h"

namespace ovra::resources_impl {

CRenderStateCache::CRenderStateCache(const std::string& script,
                                     core::singleton_ref<IXmlCache> xml_cache)
    : CResourceCache(xml_cache, false)
{
    if (!script.empty())
        LoadScript(script.c_str());
}

void CRenderStateCache::ReadElements(const CXmlFile& document, int id)
{
    const CXmlNodeList states = document.SelectNodes("//ResourceScript/RenderState");
    for (unsigned i = 0; i < states.GetCount(); ++i) {
        const std::string alias = states.GetItem(i).GetString("alias");
        if (!alias.empty())
            Define(alias, SRenderStateEntry{}, id);
    }
}

int CRenderStateCache::GetRenderState(const char* alias)
{
    SRenderStateEntry* entry = FindEntry(alias);
    // An unknown, empty or null alias gets 1, the same id that locale styles use when they have no
    // render state.
    if (!entry)
        return 1;
    // A redefined alias gets a fresh entry with handle 0, so it is registered again on its next
    // request.
    if (entry->_handle == 0)
        entry->_handle = kernel::graphics->RegisterRenderState(entry->_state);
    return entry->_handle;
}

std::unique_ptr<IRenderStateCache> CreateRenderStateCache(const ResourcesDesc& desc,
                                                          const SCacheHandles& handles)
{
    return std::make_unique<CRenderStateCache>(desc._render_state_script, handles._xml);
}

} // namespace ovra::resources_impl
