/*
 * Builds a by-name index of every emitter in a folder tree once, when the file is made, so later
 * lookups need no walk of the tree. The tree itself is kept as given.
 */
#include "particles/effect_file.h"

#include <utility>

namespace particles {

namespace {

void index_emitters(const EffectFolder& folder,
                    std::map<std::string, std::shared_ptr<const EmitterDesc>, std::less<>>& by_name)
{
    for (const FolderEntry& entry : folder.entries) {
        if (entry.is_emitter())
            by_name.emplace(entry.name, entry.emitter); // the first of a name stays
        else if (entry.folder)
            index_emitters(*entry.folder, by_name);
    }
}

} // namespace

EffectFile::EffectFile(EffectFolder root) : _root(std::move(root))
{
    index_emitters(_root, _by_name);
}

std::shared_ptr<const EmitterDesc> EffectFile::find_emitter(std::string_view name) const
{
    // The transparent comparator lets a string_view find std::string keys without building a
    // string. An unknown name gives null.
    const auto found = _by_name.find(name);
    return found != _by_name.end() ? found->second : nullptr;
}

} // namespace particles
