#pragma once

#include "core/ref_ptr.h"
#include "xml/xml_file.h"

#include <string>

// A level document read whole and checked before the field takes it: a level file of the
// game's data, or the level in play that a player's profile keeps. A document that does not
// parse to its end (TinyXML keeps what it read before the fault) or whose values no field can
// play is refused, with the reason and the name of its source; so is one longer than any level
// needs, before it is parsed.
class CLevelDocument {
public:
    static CLevelDocument FromFile(const std::string& file_name);
    // `source` names the text in the refusal.
    static CLevelDocument FromText(const std::string& text, const std::string& source);

    bool IsPlayable() const { return _fault.empty(); }
    // Why the document was refused, naming its source; empty when it was not.
    const std::string& GetFault() const { return _fault; }
    // Its "Level" element; invalid when the document was refused.
    ovra::CXmlNode GetLevel() const;

private:
    // read_fault: why the document could not be read, empty when it was.
    CLevelDocument(ovra::core::ref_ptr<ovra::CXmlFile> file, const std::string& read_fault,
                   const std::string& source);

    ovra::core::ref_ptr<ovra::CXmlFile> _file;
    std::string _fault;
};
