#pragma once

#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <memory>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace ovra {

// One element of a shared document; a null element is an invalid node.
class CXmlNode_Impl {
public:
    CXmlNode_Impl() = default;
    CXmlNode_Impl(std::shared_ptr<TiXmlDocument> doc, TiXmlElement* element);

    bool IsValid() const { return _element != nullptr; }
    TiXmlElement* GetElement() const { return _element; }

    CXmlNode SelectNode(const std::string& path, bool in_document = false) const;
    CXmlNodeList SelectNodes(const std::string& path, bool in_document = false) const;

    // The attribute's text, or null when it is absent or the node is invalid.
    const char* Attribute(const char* name) const;
    std::string GetString(const char* name, const char* default_value) const;
    int GetInt(const char* name, int default_value) const;
    unsigned GetHex(const char* name, unsigned default_value) const;
    float GetFloat(const char* name, float default_value) const;
    bool GetBool(const char* name, bool default_value) const;
    core::rect GetRect(const char* name, const core::rect& default_value) const;
    core::irect GetIntRect(const char* name, const core::irect& default_value) const;
    core::point GetPoint(const char* name, const core::point& default_value) const;
    core::ipoint GetIntPoint(const char* name, const core::ipoint& default_value) const;
    core::point GetScale(const char* name, const core::point& default_value) const;
    core::rect GetMargins() const;
    bool GetText(std::string& out) const;

    bool ReadString(const char* name, std::string& out, const char* default_value) const;
    bool ReadInt(const char* name, int& out, int default_value) const;
    bool ReadBool(const char* name, bool& out, bool default_value) const;

    // The document's elements change; the handle does not.
    bool SetString(const char* name, const std::string& value) const;
    bool SetInt(const char* name, int value) const;
    bool SetFloat(const char* name, float value) const;
    bool SetBool(const char* name, bool value) const;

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
