#pragma once

#include "resources/caches/impl/resource_cache.h"

#include <string>

namespace ovra::resources_impl {

struct SEmptyEntry {
    int _script = 0;
};

// A cache that registers and reads its scripts but keeps no records from them.
template <class Interface>
class CScriptsOnlyCache : public CResourceCache<Interface, SEmptyEntry> {
protected:
    CScriptsOnlyCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache,
                      bool follow_includes)
        : CResourceCache<Interface, SEmptyEntry>(xml_cache, follow_includes)
    {
        if (!script.empty())
            this->LoadScript(script.c_str());
    }

private:
    void ReadElements(const CXmlFile&, int) final {}
};

} // namespace ovra::resources_impl
