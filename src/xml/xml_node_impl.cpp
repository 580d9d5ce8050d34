/*
 * Node and list implementations hold a shared pointer to the TinyXML document along with raw
 * element pointers, so the elements stay alive while any node or list taken from the document
 * exists. Queries rewrite the path with node_query and run it from the element itself or, for
 * document-wide searches, from the root. Lists hold an unchanging shared vector of elements and
 * build a new node for each GetItem.
 */
#include "xml/xml_node_impl.h"

#include "xml/xml_path.h"

#include <tinyxml.h>

#include <utility>

namespace ovra {

CXmlNode_Impl::CXmlNode_Impl(std::shared_ptr<TiXmlDocument> doc, TiXmlElement* element)
    : _doc(std::move(doc)), _element(element)
{
}

std::vector<TiXmlElement*> CXmlNode_Impl::Select(const std::string& path, bool in_document) const
{
    const std::string query = xml_impl::node_query(path);
    // A path that the rewriting made absolute ("A/B" as "//A/B") covers the whole document
    // when it is evaluated from the root element.
    TiXmlElement* root = _doc ? _doc->RootElement() : nullptr;
    // The root is used only when a document-wide search was asked for, the rewriting changed the
    // path and a root exists; a path left unchanged is searched from this element even in document
    // mode.
    TiXmlElement* source = in_document && query != path && root ? root : _element;
    return xml_impl::select_elements(query, source);
}

CXmlNode CXmlNode_Impl::SelectNode(const std::string& path, bool in_document) const
{
    // A node without an element gives an invalid result without searching.
    if (!_element)
        return {};
    const auto found = Select(path, in_document);
    return found.empty() ? CXmlNode() : xml_impl::make_node(_doc, found.front());
}

CXmlNodeList CXmlNode_Impl::SelectNodes(const std::string& path, bool in_document) const
{
    if (!_element)
        return {};
    return xml_impl::make_list(_doc, Select(path, in_document));
}

const char* CXmlNode_Impl::Attribute(const char* name) const
{
    // Null when the element or the name is missing, or when the element has no such attribute.
    return _element && name ? _element->Attribute(name) : nullptr;
}

bool CXmlNode_Impl::GetText(std::string& out) const
{
    out.clear();
    // Only the first child counts: text placed after a leading child element or comment is not
    // read, and out is left empty.
    const TiXmlNode* child = _element ? _element->FirstChild() : nullptr;
    if (!child || !child->ToText())
        return false;
    out = child->Value();
    return true;
}

bool CXmlNode_Impl::SetAttribute(const char* name, const std::string& value) const
{
    if (!_element || !name)
        return false;
    _element->SetAttribute(name, value.c_str());
    return true;
}

CXmlNodeList_Impl::CXmlNodeList_Impl(std::shared_ptr<TiXmlDocument> doc,
                                     std::shared_ptr<const std::vector<TiXmlElement*>> nodes)
    : _doc(std::move(doc)), _nodes(std::move(nodes))
{
}

unsigned CXmlNodeList_Impl::GetCount() const
{
    return _nodes ? static_cast<unsigned>(_nodes->size()) : 0;
}

CXmlNode CXmlNodeList_Impl::GetItem(unsigned index) const
{
    // An index past the end gives an invalid node.
    if (index >= GetCount())
        return {};
    return xml_impl::make_node(_doc, (*_nodes)[index]);
}

namespace xml_impl {

CXmlNode make_node(const std::shared_ptr<TiXmlDocument>& doc, TiXmlElement* element)
{
    // Each call allocates a new Impl, so two nodes for the same element are separate handles.
    return CXmlNode(std::make_shared<CXmlNode_Impl>(doc, element));
}

CXmlNodeList make_list(const std::shared_ptr<TiXmlDocument>& doc,
                       std::vector<TiXmlElement*> elements)
{
    return CXmlNodeList(std::make_shared<CXmlNodeList_Impl>(
        doc, std::make_shared<const std::vector<TiXmlElement*>>(std::move(elements))));
}

} // namespace xml_impl

} // namespace ovra
