#include "xml/xml_node_impl.h"

#include "core/parsers.h"
#include "core/strings.h"
#include "xml/xml_path.h"
#include "xml/xml_values.h"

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
    TiXmlElement* source = in_document && query != path && root ? root : _element;
    return xml_impl::select_elements(query, source);
}

CXmlNode CXmlNode_Impl::SelectNode(const std::string& path, bool in_document) const
{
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
    return _element && name ? _element->Attribute(name) : nullptr;
}

std::string CXmlNode_Impl::GetString(const char* name, const char* default_value) const
{
    const char* text = Attribute(name);
    return text ? text : default_value ? default_value : "";
}

int CXmlNode_Impl::GetInt(const char* name, int default_value) const
{
    const char* text = Attribute(name);
    return text ? xml_impl::text_to_int(text) : default_value;
}

unsigned CXmlNode_Impl::GetHex(const char* name, unsigned default_value) const
{
    const char* text = Attribute(name);
    return text ? xml_impl::text_to_hex(text) : default_value;
}

float CXmlNode_Impl::GetFloat(const char* name, float default_value) const
{
    const char* text = Attribute(name);
    return text ? xml_impl::text_to_float(text) : default_value;
}

bool CXmlNode_Impl::GetBool(const char* name, bool default_value) const
{
    const char* text = Attribute(name);
    return text ? xml_impl::text_to_bool(text) : default_value;
}

core::rect CXmlNode_Impl::GetRect(const char* name, const core::rect& default_value) const
{
    const char* text = Attribute(name);
    return text ? core::parse_rect(text) : default_value;
}

core::irect CXmlNode_Impl::GetIntRect(const char* name, const core::irect& default_value) const
{
    const char* text = Attribute(name);
    return text ? core::parse_irect(text) : default_value;
}

core::point CXmlNode_Impl::GetPoint(const char* name, const core::point& default_value) const
{
    const char* text = Attribute(name);
    return text ? core::parse_point(text, default_value) : default_value;
}

core::ipoint CXmlNode_Impl::GetIntPoint(const char* name,
                                        const core::ipoint& default_value) const
{
    const char* text = Attribute(name);
    return text ? core::parse_ipoint(text, default_value) : default_value;
}

core::point CXmlNode_Impl::GetScale(const char* name, const core::point& default_value) const
{
    const char* text = Attribute(name);
    return text ? core::parse_scale(text, default_value) : default_value;
}

core::rect CXmlNode_Impl::GetMargins() const
{
    const char* text = Attribute("margins");
    return text ? core::parse_margins(text) : core::rect();
}

bool CXmlNode_Impl::GetText(std::string& out) const
{
    out.clear();
    const TiXmlNode* child = _element ? _element->FirstChild() : nullptr;
    if (!child || !child->ToText())
        return false;
    out = child->Value();
    return true;
}

bool CXmlNode_Impl::ReadString(const char* name, std::string& out,
                               const char* default_value) const
{
    out = GetString(name, default_value);
    return Attribute(name) != nullptr;
}

bool CXmlNode_Impl::ReadInt(const char* name, int& out, int default_value) const
{
    out = GetInt(name, default_value);
    return Attribute(name) != nullptr;
}

bool CXmlNode_Impl::ReadBool(const char* name, bool& out, bool default_value) const
{
    out = GetBool(name, default_value);
    return Attribute(name) != nullptr;
}

bool CXmlNode_Impl::SetString(const char* name, const std::string& value) const
{
    if (!_element || !name)
        return false;
    _element->SetAttribute(name, value.c_str());
    return true;
}

bool CXmlNode_Impl::SetInt(const char* name, int value) const
{
    return SetString(name, core::format("%d", value));
}

bool CXmlNode_Impl::SetFloat(const char* name, float value) const
{
    return SetString(name, core::format("%f", static_cast<double>(value)));
}

bool CXmlNode_Impl::SetBool(const char* name, bool value) const
{
    return SetString(name, value ? "1" : "0");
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
    if (index >= GetCount())
        return {};
    return xml_impl::make_node(_doc, (*_nodes)[index]);
}

namespace xml_impl {

CXmlNode make_node(const std::shared_ptr<TiXmlDocument>& doc, TiXmlElement* element)
{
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
