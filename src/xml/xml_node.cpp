/*
 * CXmlNode is a handle on a CXmlNode_Impl, and every call goes through impl_of, so a null handle
 * behaves like an invalid node. The typed getters fetch the raw attribute once and convert it only
 * when present, otherwise returning the given default; the Read variants also report whether the
 * attribute existed. Setters format the value as text and store it through the Impl. Selection is
 * relative to the node, while the InDocument variants let the Impl search from the root.
 */
#include "xml/xml_node.h"

#include "core/parsers.h"
#include "core/strings.h"
#include "xml/xml_node_impl.h"
#include "xml/xml_node_list.h"
#include "xml/xml_values.h"

#include <utility>

namespace ovra {

namespace {

// Every operation of a handle without an Impl acts as on an invalid node.
const CXmlNode_Impl& impl_of(const std::shared_ptr<CXmlNode_Impl>& impl)
{
    // Built on first use and shared by every empty handle.
    static const CXmlNode_Impl invalid;
    return impl ? *impl : invalid;
}

} // namespace

CXmlNode::CXmlNode(std::shared_ptr<CXmlNode_Impl> impl) : _impl(std::move(impl)) {}

bool CXmlNode::IsValid() const { return impl_of(_impl).IsValid(); }

CXmlNode CXmlNode::SelectNode(const char* path) const
{
    return path ? impl_of(_impl).SelectNode(path) : CXmlNode();
}

CXmlNode CXmlNode::SelectNode(const std::string& path) const
{
    return impl_of(_impl).SelectNode(path);
}

CXmlNodeList CXmlNode::SelectNodes(const char* path) const
{
    return path ? impl_of(_impl).SelectNodes(path) : CXmlNodeList();
}

CXmlNodeList CXmlNode::SelectNodes(const std::string& path) const
{
    return impl_of(_impl).SelectNodes(path);
}

CXmlNode CXmlNode::SelectNodeInDocument(const std::string& path) const
{
    return impl_of(_impl).SelectNode(path, true);
}

CXmlNodeList CXmlNode::SelectNodesInDocument(const std::string& path) const
{
    return impl_of(_impl).SelectNodes(path, true);
}

std::string CXmlNode::GetString(const char* name, const char* default_value) const
{
    const char* text = impl_of(_impl).Attribute(name);
    // A missing attribute gives default_value, or an empty string when that is null too.
    return text ? text : default_value ? default_value : "";
}

std::string CXmlNode::GetString(const std::string& name, const char* default_value) const
{
    return GetString(name.c_str(), default_value);
}

int CXmlNode::GetInt(const char* name, int default_value) const
{
    const char* text = impl_of(_impl).Attribute(name);
    // Present text is converted without a fallback, so a text that cannot be read gets whatever
    // text_to_int makes of it, not the default.
    return text ? xml_impl::text_to_int(text) : default_value;
}

unsigned CXmlNode::GetHex(const char* name, unsigned default_value) const
{
    const char* text = impl_of(_impl).Attribute(name);
    return text ? xml_impl::text_to_hex(text) : default_value;
}

float CXmlNode::GetFloat(const char* name, float default_value) const
{
    const char* text = impl_of(_impl).Attribute(name);
    return text ? xml_impl::text_to_float(text) : default_value;
}

bool CXmlNode::GetBool(const char* name, bool default_value) const
{
    const char* text = impl_of(_impl).Attribute(name);
    return text ? xml_impl::text_to_bool(text) : default_value;
}

core::rect CXmlNode::GetRect(const char* name, const core::rect& default_value) const
{
    const char* text = impl_of(_impl).Attribute(name);
    return text ? core::parse_rect(text) : default_value;
}

core::irect CXmlNode::GetIntRect(const char* name, const core::irect& default_value) const
{
    const char* text = impl_of(_impl).Attribute(name);
    return text ? core::parse_irect(text) : default_value;
}

core::rect CXmlNode::GetRectOrDefault(const char* name, const core::rect& default_value) const
{
    // Unlike GetRect, the text (empty when the attribute is missing) is always passed to
    // parse_rect together with the default.
    return core::parse_rect(GetString(name), default_value);
}

core::irect CXmlNode::GetIntRectOrDefault(const char* name,
                                          const core::irect& default_value) const
{
    return core::parse_irect(GetString(name), default_value);
}

core::point CXmlNode::GetPoint(const char* name, const core::point& default_value) const
{
    const char* text = impl_of(_impl).Attribute(name);
    // The default is also handed to parse_point when the attribute is present.
    return text ? core::parse_point(text, default_value) : default_value;
}

core::ipoint CXmlNode::GetIntPoint(const char* name, const core::ipoint& default_value) const
{
    const char* text = impl_of(_impl).Attribute(name);
    return text ? core::parse_ipoint(text, default_value) : default_value;
}

core::point CXmlNode::GetScale(const char* name, const core::point& default_value) const
{
    const char* text = impl_of(_impl).Attribute(name);
    return text ? core::parse_scale(text, default_value) : default_value;
}

core::rect CXmlNode::GetMargins() const
{
    const char* text = impl_of(_impl).Attribute("margins");
    // Missing margins give a default-constructed rect.
    return text ? core::parse_margins(text) : core::rect();
}

bool CXmlNode::GetText(std::string& out) const { return impl_of(_impl).GetText(out); }

bool CXmlNode::ReadString(const char* name, std::string& out, const char* default_value) const
{
    // out is always written, with the default when the attribute is absent; the result is whether
    // the attribute exists, so an empty attribute still gives true.
    out = GetString(name, default_value);
    return impl_of(_impl).Attribute(name) != nullptr;
}

bool CXmlNode::ReadInt(const char* name, int& out, int default_value) const
{
    out = GetInt(name, default_value);
    return impl_of(_impl).Attribute(name) != nullptr;
}

// The same as the other ReadInt, with the last two parameters in swapped order.
bool CXmlNode::ReadInt(const char* name, int default_value, int& out) const
{
    out = GetInt(name, default_value);
    return impl_of(_impl).Attribute(name) != nullptr;
}

bool CXmlNode::ReadBool(const char* name, bool& out, bool default_value) const
{
    out = GetBool(name, default_value);
    return impl_of(_impl).Attribute(name) != nullptr;
}

bool CXmlNode::SetString(const char* name, const std::string& value)
{
    // Gives false when the node has no element or the name is null.
    return impl_of(_impl).SetAttribute(name, value);
}

bool CXmlNode::SetInt(const char* name, int value)
{
    return SetString(name, core::format("%d", value));
}

bool CXmlNode::SetFloat(const char* name, float value)
{
    // %f keeps six decimals, so 0.5f is stored as "0.500000".
    return SetString(name, core::format("%f", static_cast<double>(value)));
}

// Booleans are stored as "1" or "0".
bool CXmlNode::SetBool(const char* name, bool value) { return SetString(name, value ? "1" : "0"); }

} // namespace ovra
