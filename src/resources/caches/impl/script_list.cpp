/*
 * Keeps script paths in a vector indexed by id, with an empty string marking a free slot.
 */
#include "resources/caches/impl/script_list.h"

#include "core/strings.h"

namespace ovra::resources_impl {

// Slot 0 is reserved from the start, so that 0 can mean "no script".
CScriptList::CScriptList() : _paths(1) {}

unsigned CScriptList::IndexOf(const std::string& path) const
{
    for (unsigned id = 1; id < GetCount(); ++id)
        if (_paths[id] == path)
            return id;
    return GetCount();
}

unsigned CScriptList::Add(const char* path)
{
    if (!path || !*path)
        return 0;
    std::string normalised = path;
    core::normalize_path(normalised);
    // Example: ids 1 to 3 are taken and 2 is removed, so the next Add returns 2. With no free
    // slot, the path is appended as id 4. Paths are not checked for duplicates.
    for (unsigned id = 1; id < GetCount(); ++id) {
        if (_paths[id].empty()) {
            _paths[id] = std::move(normalised);
            return id;
        }
    }
    _paths.push_back(std::move(normalised));
    return GetCount() - 1;
}

unsigned CScriptList::Find(const char* path) const
{
    if (!path || !*path)
        return 0;
    std::string normalised = path;
    core::normalize_path(normalised);
    const unsigned id = IndexOf(normalised);
    // Empty text is refused above, so a free slot is never found here.
    return id < GetCount() ? id : 0;
}

const std::string& CScriptList::GetPath(unsigned id) const
{
    static const std::string empty;
    return id < GetCount() ? _paths[id] : empty;
}

bool CScriptList::Remove(unsigned id)
{
    if (id == 0 || id >= GetCount() || _paths[id].empty())
        return false;
    _paths[id].clear();
    return true;
}

void CScriptList::Clear() { _paths.assign(1, std::string()); }

} // namespace ovra::resources_impl
