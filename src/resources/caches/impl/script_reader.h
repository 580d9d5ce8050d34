#pragma once

#include "resources/xml_cache.h"

#include <functional>
#include <string>

namespace ovra::resources_impl {

// Sees one document of a script with the normalised path it was read from.
using element_reader = std::function<void(const CXmlFile& document, const std::string& path)>;

// Reads the script at the (normalised) path: first, when includes are followed, every file its
// "//ResourceScript/Include" elements name, depth first in document order, then the script's
// own elements. A file that is already open further up the include chain is skipped with a
// warning, so a script including itself is read once. read_root, when given, sees the script's
// own document before anything is read from it (included files do not reach it).
void ReadScript(IXmlCache& xml_cache, const std::string& path, bool follow_includes,
                const element_reader& read_elements, const element_reader& read_root = {});

} // namespace ovra::resources_impl
