#include "xml/xml_node.h"

#include "core/parsers.h"
#include "xml/xml_node_impl.h"
#include "xml/xml_node_list.h"

#include <utility>

namespace ovra {

namespace {

// Every operation of a handle without an Impl acts as on an invalid node.
const CXmlNode_Impl& impl_of(const std::shared_ptr<CXmlNode_Impl>& impl)
{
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
    return impl_of(_impl).GetString(name, default_value);
}

std::string CXmlNode::GetString(const std::string& name, const char* default_value) const
{
    return impl_of(_impl).GetString(name.c_str(), default_value);
}

int CXmlNode::GetInt(const char* name, int default_value) const
{
    return impl_of(_impl).GetInt(name, default_value);
}

unsigned CXmlNode::GetHex(const char* name, unsigned default_value) const
{
    return impl_of(_impl).GetHex(name, default_value);
}

float CXmlNode::GetFloat(const char* name, float default_value) const
{
    return impl_of(_impl).GetFloat(name, default_value);
}

bool CXmlNode::GetBool(const char* name, bool default_value) const
{
    return impl_of(_impl).GetBool(name, default_value);
}

core::rect CXmlNode::GetRect(const char* name, const core::rect& default_value) const
{
    return impl_of(_impl).GetRect(name, default_value);
}

core::irect CXmlNode::GetIntRect(const char* name, const core::irect& default_value) const
{
    return impl_of(_impl).GetIntRect(name, default_value);
}

core::rect CXmlNode::GetRectOrDefault(const char* name, const core::rect& default_value) const
{
    return core::parse_rect(GetString(name), default_value);
}

core::irect CXmlNode::GetIntRectOrDefault(const char* name,
                                          const core::irect& default_value) const
{
    return core::parse_irect(GetString(name), default_value);
}

core::point CXmlNode::GetPoint(const char* name, const core::point& default_value) const
{
    return impl_of(_impl).GetPoint(name, default_value);
}

core::ipoint CXmlNode::GetIntPoint(const char* name, const core::ipoint& default_value) const
{
    return impl_of(_impl).GetIntPoint(name, default_value);
}

core::point CXmlNode::GetScale(const char* name, const core::point& default_value) const
{
    return impl_of(_impl).GetScale(name, default_value);
}

core::rect CXmlNode::GetMargins() const { return impl_of(_impl).GetMargins(); }

bool CXmlNode::GetText(std::string& out) const { return impl_of(_impl).GetText(out); }

bool CXmlNode::ReadString(const char* name, std::string& out, const char* default_value) const
{
    return impl_of(_impl).ReadString(name, out, default_value);
}

bool CXmlNode::ReadInt(const char* name, int& out, int default_value) const
{
    return impl_of(_impl).ReadInt(name, out, default_value);
}

bool CXmlNode::ReadInt(const char* name, int default_value, int& out) const
{
    return impl_of(_impl).ReadInt(name, out, default_value);
}

bool CXmlNode::ReadBool(const char* name, bool& out, bool default_value) const
{
    return impl_of(_impl).ReadBool(name, out, default_value);
}

bool CXmlNode::SetString(const char* name, const std::string& value)
{
    return impl_of(_impl).SetString(name, value);
}

bool CXmlNode::SetInt(const char* name, int value) { return impl_of(_impl).SetInt(name, value); }

bool CXmlNode::SetFloat(const char* name, float value)
{
    return impl_of(_impl).SetFloat(name, value);
}

bool CXmlNode::SetBool(const char* name, bool value)
{
    return impl_of(_impl).SetBool(name, value);
}

} // namespace ovra
