#pragma once

namespace ovra {

// Render states by alias. Every named state is the device's default record, registered with
// the device on first use.
class IRenderStateCache {
public:
    virtual int LoadScript(const char* path) = 0;
    virtual bool UnloadScript(int id) = 0;
    virtual bool UnloadScript(const char* path) = 0;
    virtual void Clear() = 0;
    // Nothing to fetch: both return true.
    virtual bool LoadResources(const char* script) = 0;
    virtual bool FreeResources(const char* script) = 0;
    // 1 (the default render state) for an empty or unknown alias.
    virtual int GetRenderState(const char* alias) = 0;
    virtual ~IRenderStateCache() = default;
};

} // namespace ovra
