#pragma once

#include "core/ref_ptr.h"
#include "engine/engine_desc.h"
#include "resources/caches/impl/cache_handles.h"
#include "resources/caches/impl/resource_cache.h"
#include "resources/music_cache.h"

#include <memory>
#include <string>

namespace ovra::resources_impl {

// One alias of a music script, or a file asked for by name (script 0, volume 100).
struct SMusicEntry {
    int _script = 0;
    core::ref_ptr<IMusic> _music; // null until first used
    std::string _file;
    int _volume = 100;
};

class CMusicCache : public CResourceCache<IMusicCache, SMusicEntry> {
public:
    CMusicCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache);

    bool LoadResources(int) override { return true; }
    int Purge() override { return 0; }
    using IMusicCache::GetMusic;
    core::ref_ptr<IMusic> GetMusic(const char* alias) override;

private:
    void ReadElements(const CXmlFile& document, int id) override;
};

std::unique_ptr<IMusicCache> CreateMusicCache(const ResourcesDesc& desc,
                                              const SCacheHandles& handles);

} // namespace ovra::resources_impl
