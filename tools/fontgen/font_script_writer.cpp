/*
 * Writes each font's packed bands as a TinyXML document. make_font builds one Font element per
 * script from the Line elements of make_line, and write_font_script gathers them under one
 * ResourceScript root after an XML declaration.
 */
#include "font_script_writer.h"

#include <tinyxml.h>

#include <cstdio>

namespace fontgen {
namespace {

void set_int(TiXmlElement& element, const char* name, long long value)
{
    // Attributes are set as text; a long long holds every int position and every uint32_t code
    // alike.
    element.SetAttribute(name, std::to_string(value).c_str());
}

TiXmlElement make_line(const AtlasLine& line)
{
    TiXmlElement element("Line");
    set_int(element, "y_top", line.top);
    set_int(element, "y_bottom", line.bottom);
    // The last glyph ends here; each other one ends a texel before the next starts.
    set_int(element, "x_right", line.Right());
    for (const PlacedGlyph& glyph : line.glyphs) {
        TiXmlElement letter("Letter");
        set_int(letter, "ascii", glyph.code);
        set_int(letter, "pos_x", glyph.left);
        element.InsertEndChild(letter);
    }
    return element;
}

TiXmlElement make_font(const FontScript& script)
{
    TiXmlElement font("Font");
    font.SetAttribute("alias", script.alias.c_str());
    font.SetAttribute("texture", script.texture.c_str());
    // Tracking and spacing are the same for every font written.
    font.SetAttribute("tracking", "0");
    font.SetAttribute("spacing", "1");
    set_int(font, "unknown_letter", script.unknown_letter);
    for (const AtlasLine& line : script.lines)
        font.InsertEndChild(make_line(line));
    return font;
}

} // namespace

bool write_font_script(const std::string& path, const std::vector<FontScript>& fonts)
{
    TiXmlElement root("ResourceScript");
    for (const FontScript& script : fonts)
        root.InsertEndChild(make_font(script));
    TiXmlDocument document;
    // The declaration is inserted first so that it heads the file, before the root.
    document.InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
    document.InsertEndChild(root);
    if (!document.SaveFile(path.c_str())) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace fontgen
