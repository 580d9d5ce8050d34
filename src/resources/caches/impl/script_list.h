#pragma once

#include <string>
#include <vector>

namespace ovra::resources_impl {

// The numbered scripts a cache has loaded. Id 0 is never handed out; the slot of an unloaded
// script is reused by the next load. Paths are stored normalised.
class CScriptList {
public:
    CScriptList();
    virtual ~CScriptList() = default;

    // The first id whose path equals the text exactly; the path count when none does.
    unsigned IndexOf(const std::string& path) const;
    // A new id for every call (0 for a null or empty path).
    unsigned Add(const char* path);
    // The lowest id of the normalised path; 0 when none.
    unsigned Find(const char* path) const;
    // A shared empty string for an id past the end.
    const std::string& GetPath(unsigned id) const;
    unsigned GetCount() const { return static_cast<unsigned>(_paths.size()); }
    // Frees the id; false for 0, an id past the end or a slot already free.
    bool Remove(unsigned id);
    // Back to the reserved slot alone: ids restart at 1.
    void Clear();

private:
    std::vector<std::string> _paths;
};

} // namespace ovra::resources_impl
