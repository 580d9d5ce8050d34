#include "resources/caches/impl/sound_cache_impl.h"

#include "core/accessors.h"
#include "resources/caches/impl/scripts_only_cache.h"

namespace ovra::resources_impl {
namespace {

// Knows no sound aliases: every name is loaded as a file by the audio part.
class CSoundCache : public CScriptsOnlyCache<ISoundCache> {
public:
    CSoundCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache)
        : CScriptsOnlyCache(script, xml_cache, true)
    {
    }

    bool LoadResources(int) override { return false; }
    bool FreeResources(int) override { return true; }
    int Purge() override { return 0; }
    using ISoundCache::GetSound;
    core::ref_ptr<ISound> GetSound(const char* alias, SMusicDucking*) override
    {
        if (!alias || !*alias || !kernel::audio.IsValid())
            return nullptr;
        return kernel::audio->LoadSound(alias);
    }
};

} // namespace

std::unique_ptr<ISoundCache> CreateSoundCache(const ResourcesDesc& desc,
                                              const SCacheHandles& handles)
{
    return std::make_unique<CSoundCache>(desc._sound_script, handles._xml);
}

} // namespace ovra::resources_impl
