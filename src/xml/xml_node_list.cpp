/*
 * Wraps a shared CXmlNodeList_Impl and forwards each query; with no implementation the list is
 * invalid, counts zero and gives invalid nodes.
 */
#include "xml/xml_node_list.h"

#include "xml/xml_node_impl.h"

#include <utility>

namespace ovra {

CXmlNodeList::CXmlNodeList(std::shared_ptr<CXmlNodeList_Impl> impl) : _impl(std::move(impl)) {}

bool CXmlNodeList::IsValid() const { return _impl && _impl->IsValid(); }

unsigned CXmlNodeList::GetCount() const { return _impl ? _impl->GetCount() : 0; }

CXmlNode CXmlNodeList::GetItem(unsigned index) const
{
    return _impl ? _impl->GetItem(index) : CXmlNode();
}

} // namespace ovra
