/*
 * Maps music aliases from scripts, or plain file names, to music objects that are loaded on first
 * use and kept for later calls.
 */
#include "resources/caches/impl/music_cache_impl.h"

#include "resources/caches/impl/audio_loading.h"

namespace ovra::resources_impl {

// Music scripts have no includes.
CMusicCache::CMusicCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache)
    : CResourceCache(xml_cache, false)
{
    if (!script.empty())
        LoadScript(script.c_str());
}

void CMusicCache::ReadElements(const CXmlFile& document, int id)
{
    const CXmlNodeList musics = document.SelectNodes("//ResourceScript/Music");
    for (unsigned i = 0; i < musics.GetCount(); ++i) {
        const CXmlNode node = musics.GetItem(i);
        const std::string alias = node.GetString("alias");
        if (alias.empty())
            continue;
        SMusicEntry entry;
        entry._file = node.GetString("file");
        // A missing volume is 0, not full volume.
        entry._volume = node.GetInt("volume", 0);
        // Defining a known alias again replaces its entry and drops any loaded music, so the next
        // GetMusic loads the new file.
        Define(alias, std::move(entry), id);
    }
}

core::ref_ptr<IMusic> CMusicCache::GetMusic(const char* alias)
{
    if (!alias || !*alias)
        return nullptr;
    if (SMusicEntry* entry = FindEntry(alias)) {
        if (!entry->_music) {
            // A failed load leaves the entry empty, so each later call tries again.
            entry->_music = load_music_file(entry->_file);
            if (entry->_music)
                entry->_music->SetDefaultVolume(entry->_volume);
        }
        return entry->_music;
    }
    // A file asked for by name keeps the music's own default volume.
    core::ref_ptr<IMusic> music = load_music_file(alias);
    // Stored under script 0, which no script id equals, so unloading a script never removes it;
    // only Clear does. A file that fails to load is not stored.
    if (music)
        _entries.emplace(alias, SMusicEntry{0, music, alias, 100});
    return music;
}

std::unique_ptr<IMusicCache> CreateMusicCache(const ResourcesDesc& desc,
                                              const SCacheHandles& handles)
{
    return std::make_unique<CMusicCache>(desc._music_script, handles._xml);
}

} // namespace ovra::resources_impl
