#include "Scenes/Game/level_document.h"

#include "Scenes/Game/Depots/level_checks.h"

CLevelDocument CLevelDocument::FromFile(const std::string& file_name)
{
    ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile());
    const bool parsed = file->Load(file_name);
    return CLevelDocument(std::move(file), parsed, "Level file '" + file_name + "'");
}

CLevelDocument CLevelDocument::FromText(const std::string& text, const std::string& source)
{
    ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile());
    const bool parsed = file->SetText(text.c_str());
    return CLevelDocument(std::move(file), parsed, source);
}

CLevelDocument::CLevelDocument(ovra::core::ref_ptr<ovra::CXmlFile> file, bool parsed,
                               const std::string& source)
    : _file(std::move(file))
{
    // The log tells which, and where the parse stopped.
    const std::string fault = parsed ? FindLevelFault(_file->SelectNode("Level"))
                                     : "it is missing, cut short or not well-formed XML";
    if (!fault.empty())
        _fault = source + " is refused: " + fault + ".";
}

ovra::CXmlNode CLevelDocument::GetLevel() const
{
    return IsPlayable() ? _file->SelectNode("Level") : ovra::CXmlNode();
}
