#pragma once

#include <map>
#include <string>

namespace ovra::resources_impl {

// The kinds of one family by name (case-sensitive), each stamped with the id of the script
// that defined it last.
template <class Record>
class CGuiKindMap {
public:
    // A known name is assigned over, so a pointer handed out earlier sees the new record.
    void Define(const std::string& name, Record record, int script)
    {
        SEntry& entry = _entries[name];
        entry._script = script;
        entry._record = std::move(record);
    }

    // Null for an unknown name.
    Record* Find(const std::string& name)
    {
        const auto found = _entries.find(name);
        return found == _entries.end() ? nullptr : &found->second._record;
    }

    void EraseScript(int script)
    {
        std::erase_if(_entries, [script](const auto& item) { return item.second._script == script; });
    }

    void Clear() { _entries.clear(); }

private:
    struct SEntry {
        int _script = 0;
        Record _record;
    };
    std::map<std::string, SEntry> _entries;
};

} // namespace ovra::resources_impl
