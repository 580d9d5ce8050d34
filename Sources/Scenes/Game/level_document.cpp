/*
 * Builds a checked level document from a file or from text. The size is checked first, then the
 * XML is parsed, then the Level element is checked, and the first fault found becomes the refusal
 * naming the source. Each path hands the constructor an XML file, left empty when reading stopped
 * early, so the document always holds one.
 */
#include "Scenes/Game/level_document.h"

#include "Scenes/Game/Depots/level_checks.h"

#include "core/accessors.h"
#include "kernel/data_streams.h"
#include "kernel/file_system.h"

namespace {

// The parse's own fault, for a document that does not parse to its end (the log tells which,
// and where the parse stopped).
const char* const not_parsed = "it is missing, cut short or not well-formed XML";

} // namespace

CLevelDocument CLevelDocument::FromFile(const std::string& file_name)
{
    ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile());
    const std::string source = "Level file '" + file_name + "'";
    // The size is known before anything is read into memory.
    const ovra::core::ref_ptr<ovra::IReadData> stream =
        ovra::kernel::file_system.IsValid()
            ? ovra::kernel::file_system->ReadFile(file_name.c_str())
            : nullptr;
    if (!stream)
        return CLevelDocument(std::move(file), not_parsed, source);
    // The stream's size is checked before SetData reads it.
    if (std::string fault = FindLevelSizeFault(static_cast<size_t>(stream->GetSize()));
        !fault.empty())
        return CLevelDocument(std::move(file), fault, source);
    const bool parsed = file->SetData(stream);
    return CLevelDocument(std::move(file), parsed ? "" : not_parsed, source);
}

CLevelDocument CLevelDocument::FromText(const std::string& text, const std::string& source)
{
    ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile());
    if (std::string fault = FindLevelSizeFault(text.size()); !fault.empty())
        return CLevelDocument(std::move(file), fault, source);
    const bool parsed = file->SetText(text.c_str());
    return CLevelDocument(std::move(file), parsed ? "" : not_parsed, source);
}

CLevelDocument::CLevelDocument(ovra::core::ref_ptr<ovra::CXmlFile> file,
                               const std::string& read_fault, const std::string& source)
    : _file(std::move(file))
{
    // The level checks run only when reading succeeded; a read fault is reported alone. E.g.
    // source "Level file 'a.xml'" with not_parsed gives "Level file 'a.xml' is refused: it is
    // missing, cut short or not well-formed XML."
    const std::string fault =
        read_fault.empty() ? FindLevelFault(_file->SelectNode("Level")) : read_fault;
    if (!fault.empty())
        _fault = source + " is refused: " + fault + ".";
}

ovra::CXmlNode CLevelDocument::GetLevel() const
{
    // The node is selected again on each call; a refused document gives a default-constructed
    // node.
    return IsPlayable() ? _file->SelectNode("Level") : ovra::CXmlNode();
}
