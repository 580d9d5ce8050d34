#include "resources/caches/impl/music_cache_impl.h"

#include "core/accessors.h"
#include "resources/caches/impl/scripts_only_cache.h"

namespace ovra::resources_impl {
namespace {

// Knows no music aliases: every name is loaded as a file by the audio part.
class CMusicCache : public CScriptsOnlyCache<IMusicCache> {
public:
    CMusicCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache)
        : CScriptsOnlyCache(script, xml_cache, false)
    {
    }

    bool LoadResources(int) override { return true; }
    int Purge() override { return 0; }
    using IMusicCache::GetMusic;
    core::ref_ptr<IMusic> GetMusic(const char* alias) override
    {
        if (!alias || !*alias || !kernel::audio.IsValid())
            return nullptr;
        return kernel::audio->LoadMusic(alias);
    }
};

} // namespace

std::unique_ptr<IMusicCache> CreateMusicCache(const ResourcesDesc& desc,
                                              const SCacheHandles& handles)
{
    return std::make_unique<CMusicCache>(desc._music_script, handles._xml);
}

} // namespace ovra::resources_impl
