#pragma once

#include "resources/script_cache.h"

namespace ovra {

// Render states by alias. Every named state is the device's default record, registered with
// the device on first use.
// Nothing to fetch: LoadResources and FreeResources do nothing.
class IRenderStateCache : public IScriptCache {
public:
    // 1 (the default render state) for an empty or unknown alias.
    virtual int GetRenderState(const char* alias) = 0;
    virtual ~IRenderStateCache() = default;
};

} // namespace ovra
