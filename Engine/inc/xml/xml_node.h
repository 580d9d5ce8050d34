#pragma once

#include "core/geometry.h"

#include <memory>
#include <string>

namespace ovra {

class CXmlNode_Impl;
class CXmlNodeList;

// A value handle on one element of an XML document; it keeps the document alive. An invalid
// node never fails: selections give invalid nodes and lists, getters give the caller's
// default, setters return false.
class CXmlNode {
public:
    CXmlNode() = default;
    explicit CXmlNode(std::shared_ptr<CXmlNode_Impl> impl);

    bool IsValid() const;

    // A plain name selects children; "A/B" is looked for anywhere below this node, in this
    // node itself and in its siblings (it is evaluated as "//A/B").
    CXmlNode SelectNode(const char* path) const;
    CXmlNode SelectNode(const std::string& path) const;
    CXmlNodeList SelectNodes(const char* path) const;
    CXmlNodeList SelectNodes(const std::string& path) const;
    // The same, except that "A/B" is looked for in the whole document (the first match in
    // document order), wherever this node is.
    CXmlNode SelectNodeInDocument(const std::string& path) const;
    CXmlNodeList SelectNodesInDocument(const std::string& path) const;

    std::string GetString(const char* name, const char* default_value = "") const;
    std::string GetString(const std::string& name, const char* default_value = "") const;
    // Decimal, or hexadecimal when the text holds a lower-case 'x'.
    int GetInt(const char* name, int default_value) const;
    unsigned GetHex(const char* name, unsigned default_value) const;
    float GetFloat(const char* name, float default_value) const;
    // True for a non-zero integer or a text holding "true" or "TRUE".
    bool GetBool(const char* name, bool default_value) const;
    // "x, y, w, h"; a present text with fewer than four numbers gives an all-zero rectangle.
    core::rect GetRect(const char* name, const core::rect& default_value) const;
    core::irect GetIntRect(const char* name, const core::irect& default_value) const;
    // The same, but a text with fewer than four numbers gives the default too.
    core::rect GetRectOrDefault(const char* name, const core::rect& default_value) const;
    core::irect GetIntRectOrDefault(const char* name, const core::irect& default_value) const;
    core::point GetPoint(const char* name, const core::point& default_value) const;
    core::ipoint GetIntPoint(const char* name, const core::ipoint& default_value) const;
    // "x, y" or a single "v" for (v, v).
    core::point GetScale(const char* name, const core::point& default_value) const;
    // "margins" as left, top, right, bottom; all zero when absent.
    core::rect GetMargins() const;
    // The text of the element's first child when that child is a text node.
    bool GetText(std::string& out) const;

    // Each stores the value or the default in out and returns whether the attribute exists.
    bool ReadString(const char* name, std::string& out, const char* default_value) const;
    bool ReadInt(const char* name, int& out, int default_value) const;
    // The same with the default first. With two plain int variables the call is ambiguous:
    // pass the default as a constant.
    bool ReadInt(const char* name, int default_value, int& out) const;
    bool ReadBool(const char* name, bool& out, bool default_value) const;

    bool SetString(const char* name, const std::string& value);
    bool SetInt(const char* name, int value);
    bool SetFloat(const char* name, float value);
    bool SetBool(const char* name, bool value);

    const std::shared_ptr<CXmlNode_Impl>& GetImpl() const { return _impl; }

private:
    std::shared_ptr<CXmlNode_Impl> _impl;
};

} // namespace ovra
