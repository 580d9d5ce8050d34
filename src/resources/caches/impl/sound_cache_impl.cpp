/*
 * Sound script aliases are read from "Sample" elements into entries that hold the file and its
 * playback settings, and each sound is loaded only when LoadResources or GetSound first needs it.
 * GetSound also accepts a plain file name, which it loads and keeps as an entry of its own. Purge
 * drops the cache's reference to loaded sounds that have no preload group, so they load again on
 * their next use.
 */
#include "resources/caches/impl/sound_cache_impl.h"

#include "core/float_utils.h"
#include "core/parsers.h"
#include "resources/caches/impl/audio_loading.h"

#include <cstdlib>
#include <vector>

namespace ovra::resources_impl {
namespace {

// "volume, seconds[, fade seconds]", split at commas and blanks; fewer than two numbers mean
// no ducking.
SMusicDucking parse_music_fade(const std::string& text)
{
    SMusicDucking ducking;
    std::vector<std::string> pieces;
    core::tokenize(text, pieces, ", \t");
    if (pieces.size() < 2)
        return ducking;
    // Seconds become whole milliseconds: for "60,1.5,0.25" the volume is 60, the duration 1500 and
    // the fade 250.
    const auto milliseconds = [](const std::string& seconds) {
        return core::saturate_to_int(std::strtof(seconds.c_str(), nullptr) * 1000.0f);
    };
    ducking._volume = std::atoi(pieces[0].c_str());
    ducking._duration = milliseconds(pieces[1]);
    if (pieces.size() > 2)
        ducking._fade = milliseconds(pieces[2]);
    return ducking;
}

SSoundEntry read_sample(const CXmlNode& node)
{
    SSoundEntry entry;
    entry._file = node.GetString("file");
    entry._max_channels = node.GetInt("max_channels", 4);
    entry._volume = node.GetInt("volume", 100);
    entry._pan = node.GetInt("pan", 0);
    // "freq" is a percentage, so 150 gives a speed of 1.5.
    entry._speed = node.GetFloat("freq", 100.0f) / 100.0f;
    entry._group = node.GetInt("group", -1);
    entry._ducking = parse_music_fade(node.GetString("music_fade"));
    return entry;
}

void load_sound(SSoundEntry& entry)
{
    entry._sound = load_sound_file(entry._file);
    // A failed load leaves the entry without a sound, so the next GetSound or LoadResources tries
    // again.
    if (!entry._sound)
        return;
    if (entry._max_channels > 0)
        entry._sound->SetMaxChannels(entry._max_channels);
    entry._sound->SetDefaults(entry._volume, entry._pan, entry._speed);
}

} // namespace

CSoundCache::CSoundCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache)
    : CResourceCache(xml_cache, true)
{
    if (!script.empty())
        LoadScript(script.c_str());
}

void CSoundCache::ReadElements(const CXmlFile& document, int id)
{
    const CXmlNodeList samples = document.SelectNodes("//ResourceScript/Sample");
    for (unsigned i = 0; i < samples.GetCount(); ++i) {
        const CXmlNode node = samples.GetItem(i);
        const std::string alias = node.GetString("alias");
        if (!alias.empty())
            Define(alias, read_sample(node), id);
    }
}

bool CSoundCache::LoadResources(int group)
{
    bool loaded = false;
    for (auto& [alias, entry] : _entries) {
        // Group -1 loads every entry not yet loaded, and any other value loads only that group's
        // entries. The result is true when at least one sound was loaded by this call; sounds
        // loaded before do not count.
        if (entry._sound || (group != -1 && entry._group != group))
            continue;
        load_sound(entry);
        loaded = loaded || entry._sound;
    }
    return loaded;
}

int CSoundCache::Purge()
{
    int released = 0;
    for (auto& [alias, entry] : _entries) {
        // Sounds that belong to a preload group are kept.
        if (entry._group == -1 && entry._sound) {
            entry._sound = nullptr;
            ++released;
        }
    }
    return released;
}

core::ref_ptr<ISound> CSoundCache::GetSound(const char* alias, SMusicDucking* ducking)
{
    if (!alias || !*alias)
        return nullptr;
    if (SSoundEntry* entry = FindEntry(alias)) {
        if (!entry->_sound)
            load_sound(*entry);
        if (ducking)
            *ducking = entry->_ducking;
        return entry->_sound;
    }
    // An unknown alias is taken as a file name. A loaded sound is kept under that name with
    // default settings, so later calls find the entry; here the ducking output is left untouched.
    core::ref_ptr<ISound> sound = load_sound_file(alias);
    if (sound) {
        SSoundEntry entry;
        entry._file = alias;
        entry._sound = sound;
        _entries.emplace(alias, std::move(entry));
    }
    return sound;
}

std::unique_ptr<ISoundCache> CreateSoundCache(const ResourcesDesc& desc,
                                              const SCacheHandles& handles)
{
    return std::make_unique<CSoundCache>(desc._sound_script, handles._xml);
}

} // namespace ovra::resources_impl
