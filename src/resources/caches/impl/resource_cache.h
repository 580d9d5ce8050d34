#pragma once

#include "core/singleton.h"
#include "resources/caches/impl/script_list.h"
#include "resources/caches/impl/script_reader.h"
#include "resources/xml_cache.h"

#include <map>
#include <string>

namespace ovra::resources_impl {

// What every script-driven cache shares: the numbered script list, one entry per alias
// (Entry has an int _script, the id of the script that defined it last, 0 for entries made at
// run time), and loading, unloading and clearing by script.
//
// A cache derives from CResourceCache<its interface, its entry>, reads its own elements in
// ReadElements and stores each record with Define. Caches whose interface has no unload by id
// still get it here as a virtual operation of the class.
template <class Interface, class Entry>
class CResourceCache : public Interface {
public:
    // Registers the path and reads it; the id stays registered even when the file is missing.
    int LoadScript(const char* path) override
    {
        const unsigned id = _scripts.Add(path);
        if (id == 0)
            return 0;
        ReadScript(
            *_xml_cache._ptr, _scripts.GetPath(id), _follow_includes,
            [this, id](const CXmlFile& document, const std::string&) {
                ReadElements(document, static_cast<int>(id));
            },
            [this](const CXmlFile& document, const std::string&) { ReadRoot(document); });
        return static_cast<int>(id);
    }

    virtual bool UnloadScript(int id)
    {
        if (id < 0 || !_scripts.Remove(static_cast<unsigned>(id)))
            return false;
        std::erase_if(_entries, [id](const auto& item) { return item.second._script == id; });
        return true;
    }

    bool UnloadScript(const char* path) override
    {
        const unsigned id = _scripts.Find(path);
        return id != 0 && UnloadScript(static_cast<int>(id));
    }

    void Clear() override
    {
        _scripts.Clear();
        _entries.clear();
    }

protected:
    CResourceCache(core::singleton_ref<IXmlCache> xml_cache, bool follow_includes)
        : _xml_cache(xml_cache), _follow_includes(follow_includes)
    {
    }

    // Reads the cache's own elements of one document under the script id.
    virtual void ReadElements(const CXmlFile& document, int id) = 0;
    // Sees the loaded script's own document once, before its includes and elements are read.
    virtual void ReadRoot(const CXmlFile&) {}

    // A new alias is inserted; a known one is assigned over, so references handed out earlier
    // see the new record.
    void Define(const std::string& alias, Entry entry, int id)
    {
        entry._script = id;
        _entries[alias] = std::move(entry);
    }

    // Null for a null, empty or unknown alias.
    Entry* FindEntry(const char* alias)
    {
        if (!alias || !*alias)
            return nullptr;
        const auto found = _entries.find(alias);
        return found == _entries.end() ? nullptr : &found->second;
    }

    // Calls action(key, entry) for every entry of a loaded script, or of every entry for a null
    // script; false when a script is given but not loaded.
    template <class Action>
    bool ForEachEntryOfScript(const char* script, Action action)
    {
        int id = 0;
        if (script) {
            id = static_cast<int>(_scripts.Find(script));
            if (id == 0)
                return false;
        }
        for (auto& [key, entry] : _entries)
            if (!script || entry._script == id)
                action(key, entry);
        return true;
    }

    CScriptList _scripts;
    std::map<std::string, Entry> _entries;
    core::singleton_ref<IXmlCache> _xml_cache;

private:
    const bool _follow_includes;
};

} // namespace ovra::resources_impl
