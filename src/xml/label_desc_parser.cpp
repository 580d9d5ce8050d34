/*
 * Fills a label description from an element, changing string and style only when their attributes
 * exist and keeping the angle by default.
 */
#include "xml/label_desc_parser.h"

namespace ovra {

void ParseLabelDesc(LabelDesc& desc, const CXmlNode& node)
{
    std::string text;
    if (node.ReadString("string", text, ""))
        desc._string = text;
    if (node.ReadString("style", text, ""))
        desc._style = text;
    desc._angle = node.GetFloat("angle", desc._angle);
}

} // namespace ovra
