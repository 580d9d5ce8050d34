#pragma once

#include "core/ref_ptr.h"
#include "objects/locale.h"
#include "resources/script_cache.h"

namespace ovra {

// Locales by alias. A script declares its locales; a locale's contents are read the first time
// it is asked for, and the built locale is shared until its script is unloaded or reloaded.
// Clear keeps the default locale's name; LoadResources and FreeResources do nothing.
class ILocaleCache : public IScriptCache {
public:
    // Null for a null, empty or unknown alias.
    virtual core::ref_ptr<CLocale> GetLocale(const char* alias) = 0;
    // The locale the first script named as default; when it names none or an unknown one,
    // the first locale declared, with a warning.
    virtual core::ref_ptr<CLocale> GetDefaultLocale() = 0;
    virtual ~ILocaleCache() = default;
};

} // namespace ovra
