/*
 * Runs a kind reader over an XML snippet parsed by element and hands the test what came of it.
 * read returns the description the reader filled, and crush_of tells whether the reader stopped
 * with a crush.
 */
#pragma once

#include "core/report.h"
#include "utils/gui_parsers/kind_origin.h"
#include "xml/xml_file.h"
#include "xml_snippet.h"

#include <string>

namespace ovra::test {

template <class Desc, class... Origin>
Desc read(void (*reader)(const CXmlNode&, Desc&, Origin...), const std::string& text)
{
    Desc desc;
    // A reader without an origin parameter is called with two arguments; any other reader gets a
    // default-built SGuiKindOrigin as its third.
    if constexpr (sizeof...(Origin) == 0)
        reader(element(text), desc);
    else
        reader(element(text), desc, SGuiKindOrigin{});
    return desc;
}

// The text of the crush report the reader raised, or "" when it raised none.
template <class Desc>
std::string crush_of(void (*reader)(const CXmlNode&, Desc&, const SGuiKindOrigin&),
                     const std::string& text, const SGuiKindOrigin& origin = {})
{
    Desc desc;
    try {
        reader(element(text), desc, origin);
    } catch (const core::crush_exception& crush) {
        return crush.what();
    }
    return "";
}

} // namespace ovra::test
