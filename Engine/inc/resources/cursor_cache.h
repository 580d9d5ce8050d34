#pragma once

namespace ovra {

// Cursor descriptions by alias.
class ICursorCache {
public:
    virtual int LoadScript(const char* path) = 0;
    virtual bool UnloadScript(const char* path) = 0;
    virtual void Clear() = 0;
    virtual bool LoadResources(int ignored) = 0;
    virtual int Purge() = 0;
    virtual ~ICursorCache() = default;
};

} // namespace ovra
