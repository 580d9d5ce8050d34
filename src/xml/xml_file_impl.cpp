/*
 * Keeps a TinyXML document behind a shared pointer and loads it from a file, a string or a stream,
 * all through Parse, which logs errors with the file's name, row and column. Save writes through a
 * replacing file, and WriteData prints to memory before writing to the stream. Selection runs path
 * queries from the root element and wraps the matches in nodes and lists that share the document.
 */
#include "xml/xml_file_impl.h"

#include "core/accessors.h"
#include "kernel/file_system.h"
#include "kernel/log.h"
#include "kernel/log_warning.h"
#include "os/replacing_file.h"
#include "xml/xml_node_impl.h"
#include "xml/xml_path.h"

#include <data_guard/xml_parse.h>
#include <tinyxml.h>

namespace ovra {

namespace {

// The whole content of a stream; its bytes carry no terminating zero.
std::string content_of(IReadData& stream)
{
    const int size = stream.GetSize();
    // A non-positive size gives empty text.
    if (size <= 0)
        return {};
    // A stream with a memory block is copied directly.
    if (const void* data = stream.GetData())
        return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
    std::string text(static_cast<size_t>(size), '\0');
    // Otherwise it is read from the start and its position restored afterwards; a short read
    // shrinks the text, and a failed one empties it.
    const int position = stream.Tell();
    stream.Seek(0, sys::seek_begin);
    text.resize(static_cast<size_t>(std::max(stream.Read(text.data(), size), 0)));
    stream.Seek(position, sys::seek_begin);
    return text;
}

} // namespace

CXmlFile_Impl::CXmlFile_Impl() : _doc(std::make_shared<TiXmlDocument>()) {}

bool CXmlFile_Impl::Load(const char* name)
{
    // The name is stored before opening so that later warnings name the file even when loading
    // fails; without a file system or a name the load fails with a warning.
    _name = name ? name : "";
    core::ref_ptr<IReadData> stream =
        kernel::file_system.IsValid() && name ? kernel::file_system->ReadFile(name) : nullptr;
    if (!stream) {
        kernel::log_warning("Error: failed to open xml file '%s'!", _name.c_str());
        return false;
    }
    return Parse(content_of(*stream));
}

bool CXmlFile_Impl::SetText(const char* text)
{
    if (!text) {
        kernel::log_warning("Error: xml '%s' - failed to set data because it's empty!",
                            _name.c_str());
        return false;
    }
    return Parse(text);
}

bool CXmlFile_Impl::SetData(const core::ref_ptr<IReadData>& stream)
{
    if (!stream) {
        kernel::log_warning("Error: xml '%s' - failed to set data because it's empty!",
                            _name.c_str());
        return false;
    }
    return Parse(content_of(*stream));
}

bool CXmlFile_Impl::Parse(const std::string& text)
{
    // A fresh document: nodes and lists taken from the old one keep it alive and stay valid.
    _doc = std::make_shared<TiXmlDocument>();
    const auto failure = data_guard::parse_xml(*_doc, text, TIXML_DEFAULT_ENCODING);
    // An empty failure means the parse succeeded; otherwise it carries the description, row and
    // column.
    if (!failure)
        return true;
    kernel::log_warning("Error: xml '%s' - %s (row %d, column %d).", _name.c_str(),
                        failure->description.c_str(), failure->row, failure->column);
    return false;
}

bool CXmlFile_Impl::Save(const char* name) const
{
    // A null or empty name saves back under the name last loaded.
    const std::string target = name && *name ? std::string(name) : _name;
    // TinyXML's file writer, into a file that takes the target's name only once it is whole.
    os::CReplacingFile file(target.c_str());
    if (!file.IsOpen())
        return false;
    // A failed write is marked with Fail before Commit, whose result is returned.
    if (!_doc->SaveFile(file.GetStream()))
        file.Fail();
    return file.Commit();
}

bool CXmlFile_Impl::WriteData(const core::ref_ptr<IWriteData>& stream) const
{
    TiXmlPrinter printer;
    _doc->Accept(&printer);
    // A null stream or an empty printout gives false; success needs the whole text to be written.
    if (!stream || printer.Size() == 0)
        return false;
    const int size = static_cast<int>(printer.Size());
    return stream->Write(printer.CStr(), size) == size;
}

CXmlNode CXmlFile_Impl::CreateRoot(const char* name)
{
    if (!name)
        return {};
    // Appends a declaration and a new element, then fetches the root back through SelectNode by
    // its name.
    _doc->LinkEndChild(new TiXmlDeclaration("1.0", "", ""));
    _doc->LinkEndChild(new TiXmlElement(name));
    return SelectNode(name);
}

CXmlNode CXmlFile_Impl::AppendNode(const CXmlNode& parent, const char* name)
{
    // A parent with no Impl, no element or a null name gives an invalid node; the new element is
    // linked last among the parent's children.
    TiXmlElement* parent_element = parent.GetImpl() ? parent.GetImpl()->GetElement() : nullptr;
    if (!parent_element || !name)
        return {};
    return xml_impl::make_node(_doc, parent_element->LinkEndChild(new TiXmlElement(name))
                                         ->ToElement());
}

TiXmlElement* CXmlFile_Impl::RootFor(const std::string& path) const
{
    TiXmlElement* root = _doc->RootElement();
    if (!root)
        kernel::log_warning("Error: xml '%s' has no root element to select '%s' from.",
                            _name.c_str(), path.c_str());
    return root;
}

CXmlNode CXmlFile_Impl::SelectNode(const std::string& path) const
{
    TiXmlElement* root = RootFor(path);
    if (!root)
        return {};
    const auto found = xml_impl::select_elements(xml_impl::document_query(path), root);
    // Only the first match is returned; no match gives an invalid node.
    return found.empty() ? CXmlNode() : xml_impl::make_node(_doc, found.front());
}

CXmlNodeList CXmlFile_Impl::SelectNodes(const std::string& path) const
{
    TiXmlElement* root = RootFor(path);
    if (!root)
        return {};
    return xml_impl::make_list(_doc,
                               xml_impl::select_elements(xml_impl::document_query(path), root));
}

} // namespace ovra
