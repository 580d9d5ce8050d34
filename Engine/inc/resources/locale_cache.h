#pragma once

#include "core/ref_ptr.h"
#include "objects/locale.h"

namespace ovra {

// Locales by alias. A script declares its locales; a locale's contents are read the first time
// it is asked for, and the built locale is shared until its script is unloaded or reloaded.
class ILocaleCache {
public:
    virtual int LoadScript(const char* path) = 0;
    virtual bool UnloadScript(int id) = 0;
    virtual bool UnloadScript(const char* path) = 0;
    // The default locale's name stays.
    virtual void Clear() = 0;
    // Do nothing: true.
    virtual bool LoadResources(const char* script) = 0;
    virtual bool FreeResources(const char* script) = 0;
    // Null for a null, empty or unknown alias.
    virtual core::ref_ptr<CLocale> GetLocale(const char* alias) = 0;
    // The locale the first script named as default; when it names none or an unknown one,
    // the first locale declared, with a warning.
    virtual core::ref_ptr<CLocale> GetDefaultLocale() = 0;
    virtual ~ILocaleCache() = default;
};

} // namespace ovra
