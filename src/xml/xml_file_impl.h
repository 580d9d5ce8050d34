#pragma once

#include "core/ref_ptr.h"
#include "kernel/data_streams.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <memory>
#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace ovra {

// The document behind a CXmlFile, shared with every node and list taken from it.
class CXmlFile_Impl {
public:
    CXmlFile_Impl();

    bool Load(const char* name);
    bool SetText(const char* text);
    bool SetData(const core::ref_ptr<IReadData>& stream);
    bool Save(const char* name) const;
    bool WriteData(const core::ref_ptr<IWriteData>& stream) const;

    CXmlNode CreateRoot(const char* name);
    CXmlNode AppendNode(const CXmlNode& parent, const char* name);
    CXmlNode SelectNode(const std::string& path) const;
    CXmlNodeList SelectNodes(const std::string& path) const;

private:
    // Replaces the document with the parsed text; a parse error is logged and gives false.
    bool Parse(const std::string& text);
    // The root element, or null with a warning naming the path.
    TiXmlElement* RootFor(const std::string& path) const;

    std::string _name;
    std::shared_ptr<TiXmlDocument> _doc;
};

} // namespace ovra
