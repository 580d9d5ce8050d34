#pragma once

#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace ovra {

// One element of a shared document; a null element is an invalid node. It gives the handle
// CXmlNode the element's raw texts; the handle parses them.
class CXmlNode_Impl {
public:
    CXmlNode_Impl() = default;
    CXmlNode_Impl(std::shared_ptr<TiXmlDocument> doc, TiXmlElement* element);

    bool IsValid() const { return _element != nullptr; }
    TiXmlElement* GetElement() const { return _element; }

    CXmlNode SelectNode(const std::string& path, bool in_document = false) const;
    CXmlNodeList SelectNodes(const std::string& path, bool in_document = false) const;

    // The attribute's text, or null when it is absent or the node is invalid. The public
    // handle's typed getters all read through this.
    const char* Attribute(const char* name) const;
    bool GetText(std::string& out) const;
    // The document's element changes; the handle does not. False for an invalid node.
    bool SetAttribute(const char* name, const std::string& value) const;

private:
    std::vector<TiXmlElement*> Select(const std::string& path, bool in_document) const;

    std::shared_ptr<TiXmlDocument> _doc;
    TiXmlElement* _element = nullptr;
};

// The elements a selection found, sharing their document; null nodes make an invalid list.
class CXmlNodeList_Impl {
public:
    CXmlNodeList_Impl(std::shared_ptr<TiXmlDocument> doc,
                      std::shared_ptr<const std::vector<TiXmlElement*>> nodes);

    bool IsValid() const { return _nodes != nullptr; }
    unsigned GetCount() const;
    // An index at or past the count gives an invalid node.
    CXmlNode GetItem(unsigned index) const;

private:
    std::shared_ptr<TiXmlDocument> _doc;
    std::shared_ptr<const std::vector<TiXmlElement*>> _nodes;
};

namespace xml_impl {

// Handles on elements of a document.
CXmlNode make_node(const std::shared_ptr<TiXmlDocument>& doc, TiXmlElement* element);
CXmlNodeList make_list(const std::shared_ptr<TiXmlDocument>& doc,
                       std::vector<TiXmlElement*> elements);

} // namespace xml_impl

} // namespace ovra
