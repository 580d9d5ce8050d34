#pragma once

#include "core/ref_ptr.h"
#include "engine/engine_desc.h"
#include "resources/caches/impl/cache_handles.h"
#include "resources/caches/impl/resource_cache.h"
#include "resources/sound_cache.h"

#include <memory>
#include <string>

namespace ovra::resources_impl {

// One alias of a sound script, or a file asked for by name (script 0, every value default).
struct SSoundEntry {
    int _script = 0;
    core::ref_ptr<ISound> _sound; // null until loaded and after a purge
    std::string _file;
    int _max_channels = 0; // applied when above 0
    int _volume = audio_default_volume;
    int _pan = audio_default_pan;
    float _speed = audio_default_speed;
    int _group = -1; // -1: no preload group, released by Purge
    SMusicDucking _ducking;
};

class CSoundCache : public CResourceCache<ISoundCache, SSoundEntry> {
public:
    CSoundCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache);

    bool LoadResources(int group) override;
    bool FreeResources(int) override { return true; }
    int Purge() override;
    using ISoundCache::GetSound;
    core::ref_ptr<ISound> GetSound(const char* alias, SMusicDucking* ducking) override;

private:
    void ReadElements(const CXmlFile& document, int id) override;
};

std::unique_ptr<ISoundCache> CreateSoundCache(const ResourcesDesc& desc,
                                              const SCacheHandles& handles);

} // namespace ovra::resources_impl
