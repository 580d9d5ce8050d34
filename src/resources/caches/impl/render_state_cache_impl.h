#pragma once

#include "engine/engine_desc.h"
#include "kernel/render_state.h"
#include "resources/caches/impl/cache_handles.h"
#include "resources/caches/impl/resource_cache.h"
#include "resources/render_state_cache.h"

#include <memory>

namespace ovra::resources_impl {

struct SRenderStateEntry {
    SRenderState _state;
    int _handle = 0; // the device's id, 0 until first use
    int _script = 0;
};

// Render-state scripts name states without values: each alias is the default record. Scripts
// do not include others.
class CRenderStateCache : public CResourceCache<IRenderStateCache, SRenderStateEntry> {
public:
    CRenderStateCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache);

    bool LoadResources(const char*) override { return true; }
    bool FreeResources(const char*) override { return true; }
    int GetRenderState(const char* alias) override;

private:
    void ReadElements(const CXmlFile& document, int id) override;
};

std::unique_ptr<IRenderStateCache> CreateRenderStateCache(const ResourcesDesc& desc,
                                                          const SCacheHandles& handles);

} // namespace ovra::resources_impl
