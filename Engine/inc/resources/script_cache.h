#pragma once

namespace ovra {

// What every cache of named descriptions read from resource scripts shares: scripts loaded and
// unloaded by id or path, and the heavy resources of one script (null: of every script) fetched
// and freed on demand.
class IScriptCache {
public:
    // The script's id, 0 when it could not be read.
    virtual int LoadScript(const char* path) = 0;
    virtual bool UnloadScript(int id) = 0;
    virtual bool UnloadScript(const char* path) = 0;
    virtual void Clear() = 0;
    // False when the script is not loaded; caches without heavy resources do nothing: true.
    virtual bool LoadResources(const char* script) = 0;
    virtual bool FreeResources(const char* script) = 0;
    virtual ~IScriptCache() = default;
};

} // namespace ovra
