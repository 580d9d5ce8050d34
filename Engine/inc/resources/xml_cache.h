#pragma once

#include "core/ref_ptr.h"
#include "xml/xml_file.h"

namespace ovra {

// Every cache reads its script documents through here. Paths are normalised before they are
// read or compared.
class IXmlCache {
public:
    // Releases every kept document.
    virtual void Clear() = 0;
    // Null when the file is missing or the document cannot be made (logged).
    virtual core::ref_ptr<CXmlFile> Get(const char* path) = 0;
    virtual ~IXmlCache() = default;
};

} // namespace ovra
