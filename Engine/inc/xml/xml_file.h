#pragma once

#include "core/ref_ptr.h"
#include "core/referrable.h"
#include "kernel/data_streams.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <memory>
#include <string>

namespace ovra {

class CXmlFile_Impl;

// A reference-counted XML document, read through the file system (archive first, then disk),
// from text or from a stream. Nodes and lists taken from it keep the document alive.
class CXmlFile : public core::IReferrable, public core::referrable {
public:
    OVRA_REFERRABLE_IMPL

    CXmlFile();
    // is_data false: the text is a file name to load; true: the text is the document itself.
    CXmlFile(const char* text, bool is_data);
    CXmlFile(const std::string& text, bool is_data);
    // A file name to load.
    explicit CXmlFile(const char* path) : CXmlFile(path, false) {}
    explicit CXmlFile(const std::string& path) : CXmlFile(path, false) {}
    explicit CXmlFile(const core::ref_ptr<IReadData>& stream);
    ~CXmlFile() override;
    CXmlFile(const CXmlFile&) = delete;
    CXmlFile& operator=(const CXmlFile&) = delete;

    // Each returns false when there is nothing to parse or the text is not well-formed XML
    // (the reason is logged).
    bool Load(const char* name);
    bool Load(const std::string& name);
    bool SetText(const char* text);
    bool SetData(const core::ref_ptr<IReadData>& stream);

    // Writes to the named disk file, or to the loaded file's name when none is given.
    bool Save(const char* name = nullptr) const;
    // Writes the printed document in one Write call; false for an empty document.
    bool WriteData(const core::ref_ptr<IWriteData>& stream) const;

    // Adds the XML declaration and a root element of that name.
    CXmlNode CreateRoot(const char* name);
    // Adds an element as the parent's last child (linked nowhere when the parent is invalid).
    CXmlNode AppendNode(const CXmlNode& parent, const char* name);

    // Paths without "//" are taken from the document's top ("Settings/Value" is
    // "/Settings/Value"). A document without a root element gives invalid results.
    CXmlNode SelectNode(const char* path) const;
    CXmlNode SelectNode(const std::string& path) const;
    CXmlNodeList SelectNodes(const char* path) const;
    CXmlNodeList SelectNodes(const std::string& path) const;

    const std::shared_ptr<CXmlFile_Impl>& GetImpl() const { return _impl; }

private:
    std::shared_ptr<CXmlFile_Impl> _impl;
};

} // namespace ovra
