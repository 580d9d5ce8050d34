#pragma once

#include "engine/engine_desc.h"
#include "resources/caches/impl/cache_handles.h"
#include "resources/caches/impl/resource_cache.h"
#include "resources/cursor_cache.h"

#include <memory>

namespace ovra::resources_impl {

struct SCursorEntry {
    int _script = 0;
    SCursorDesc _desc;
};

// Cursor scripts: "Cursor" elements by alias, without includes.
class CCursorCache : public CResourceCache<ICursorCache, SCursorEntry> {
public:
    CCursorCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache);

    using CResourceCache::UnloadScript;
    bool LoadResources(int) override { return true; }
    int Purge() override { return 0; }
    const SCursorDesc& GetCursor(const char* alias) override;

    // What a description with nothing to show falls back to.
    static const SCursorDesc& BaseCursor();

protected:
    void ReadElements(const CXmlFile& document, int id) override;
};

std::unique_ptr<ICursorCache> CreateCursorCache(const ResourcesDesc& desc,
                                                const SCacheHandles& handles);

} // namespace ovra::resources_impl
