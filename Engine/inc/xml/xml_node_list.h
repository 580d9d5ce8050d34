#pragma once

#include "xml/xml_node.h"

#include <memory>

namespace ovra {

class CXmlNodeList_Impl;

// A value handle on the elements a selection found, in document order.
class CXmlNodeList {
public:
    CXmlNodeList() = default;
    explicit CXmlNodeList(std::shared_ptr<CXmlNodeList_Impl> impl);

    bool IsValid() const;
    // 0 for an invalid list.
    unsigned GetCount() const;
    // Unchecked: callers loop while the index is below the count.
    CXmlNode GetItem(unsigned index) const;

private:
    std::shared_ptr<CXmlNodeList_Impl> _impl;
};

} // namespace ovra
