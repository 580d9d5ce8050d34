/*
 * Walks one resource script and, when includes are followed, the files it includes, handing each
 * document to the caller's readers. A temporary reader holds the callbacks and a stack of the
 * paths currently open, which stops include cycles.
 */
#include "resources/caches/impl/script_reader.h"

#include "core/accessors.h"
#include "core/strings.h"
#include "kernel/log.h"

#include <algorithm>
#include <vector>

namespace ovra::resources_impl {
namespace {

class script_tree_reader {
public:
    script_tree_reader(IXmlCache& xml_cache, bool follow_includes,
                       const element_reader& read_elements, const element_reader& read_root)
        : _xml_cache(xml_cache), _follow_includes(follow_includes), _read_elements(read_elements),
          _read_root(read_root)
    {
    }

    void Read(const std::string& path)
    {
        // Only the current chain counts: a file included from two branches (A includes B and C,
        // both of which include D) is read twice.
        if (std::find(_open.begin(), _open.end(), path) != _open.end()) {
            kernel::log->Warning("Resource script '%s' includes itself; include skipped",
                                 path.c_str());
            return;
        }
        const core::ref_ptr<CXmlFile> document = _xml_cache.Get(path.c_str());
        if (!document)
            return;
        // The stack is empty only for the top file, so included files never reach read_root.
        if (_open.empty() && _read_root)
            _read_root(*document, path);
        _open.push_back(path);
        // Includes are read before this file's own elements, so caches that Define by alias end up
        // with this file's records over those of its includes.
        if (_follow_includes)
            ReadIncludes(*document);
        _read_elements(*document, path);
        _open.pop_back();
    }

private:
    void ReadIncludes(const CXmlFile& document)
    {
        const CXmlNodeList includes = document.SelectNodes("//ResourceScript/Include");
        for (unsigned i = 0; i < includes.GetCount(); ++i) {
            std::string file = includes.GetItem(i).GetString("file");
            // Normalised so that it compares equal to the paths on the open chain.
            core::normalize_path(file);
            Read(file);
        }
    }

    IXmlCache& _xml_cache;
    const bool _follow_includes;
    const element_reader& _read_elements;
    const element_reader& _read_root;
    std::vector<std::string> _open; // the include chain being read
};

} // namespace

void ReadScript(IXmlCache& xml_cache, const std::string& path, bool follow_includes,
                const element_reader& read_elements, const element_reader& read_root)
{
    script_tree_reader(xml_cache, follow_includes, read_elements, read_root).Read(path);
}

} // namespace ovra::resources_impl
