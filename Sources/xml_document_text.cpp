/*
 * Serializes an XML document into an in-memory buffer through the file system's buffer writer and
 * returns the bytes as a string.
 */
#include "xml_document_text.h"

#include "core/accessors.h"
#include "core/buffer.h"
#include "kernel/file_system.h"
#include "xml/xml_file.h"

std::string XmlDocumentText(const ovra::CXmlFile& document)
{
    const ovra::core::ref_ptr<ovra::core::buffer> bytes = new ovra::core::buffer();
    document.WriteData(ovra::kernel::file_system->WriteBuffer(bytes));
    return std::string(reinterpret_cast<const char*>(bytes->GetData()), bytes->GetSize());
}
