#pragma once

namespace ovra {

// Locales by alias.
class ILocaleCache {
public:
    virtual int LoadScript(const char* path) = 0;
    virtual bool UnloadScript(int id) = 0;
    virtual bool UnloadScript(const char* path) = 0;
    virtual void Clear() = 0;
    virtual bool LoadResources(const char* script) = 0;
    virtual bool FreeResources(const char* script) = 0;
    virtual ~ILocaleCache() = default;
};

} // namespace ovra
