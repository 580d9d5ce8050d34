/*
 * CXmlFile is a handle over a shared CXmlFile_Impl: every constructor starts from an empty
 * document, and the members forward to it. The char* constructors treat the text as XML when
 * is_data is set and otherwise as a file name to load; a load failure there is only logged, and
 * the file stays empty.
 */
#include "xml/xml_file.h"

#include "xml/xml_file_impl.h"

namespace ovra {

CXmlFile::CXmlFile() : _impl(std::make_shared<CXmlFile_Impl>()) {}

CXmlFile::CXmlFile(const char* text, bool is_data) : CXmlFile()
{
    if (is_data)
        _impl->SetText(text);
    else
        _impl->Load(text);
}

// Delegates to the char* constructor with the string's text.
CXmlFile::CXmlFile(const std::string& text, bool is_data) : CXmlFile(text.c_str(), is_data) {}

CXmlFile::CXmlFile(const core::ref_ptr<IReadData>& stream) : CXmlFile() { _impl->SetData(stream); }

CXmlFile::~CXmlFile() = default;

bool CXmlFile::Load(const char* name) { return _impl->Load(name); }
bool CXmlFile::Load(const std::string& name) { return _impl->Load(name.c_str()); }
bool CXmlFile::SetText(const char* text) { return _impl->SetText(text); }
bool CXmlFile::SetData(const core::ref_ptr<IReadData>& stream) { return _impl->SetData(stream); }
bool CXmlFile::Save(const char* name) const { return _impl->Save(name); }

bool CXmlFile::WriteData(const core::ref_ptr<IWriteData>& stream) const
{
    return _impl->WriteData(stream);
}

CXmlNode CXmlFile::CreateRoot(const char* name) { return _impl->CreateRoot(name); }

CXmlNode CXmlFile::AppendNode(const CXmlNode& parent, const char* name)
{
    return _impl->AppendNode(parent, name);
}

CXmlNode CXmlFile::SelectNode(const char* path) const
{
    // A null path gives an invalid node instead of reaching the string overload.
    return path ? _impl->SelectNode(path) : CXmlNode();
}

CXmlNode CXmlFile::SelectNode(const std::string& path) const { return _impl->SelectNode(path); }

CXmlNodeList CXmlFile::SelectNodes(const char* path) const
{
    // A null path gives an empty list the same way.
    return path ? _impl->SelectNodes(path) : CXmlNodeList();
}

CXmlNodeList CXmlFile::SelectNodes(const std::string& path) const
{
    return _impl->SelectNodes(path);
}

} // namespace ovra
