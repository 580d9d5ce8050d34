#include "data_guard/xml_parse.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace data_guard {

namespace {

// Zeros behind the text: TinyXML compares entity names over their whole length and steps over
// a UTF-8 sequence by its lead byte, both of which may look past the terminating zero.
constexpr std::size_t end_padding = 8;

// What a walk found beyond its limits, and where.
enum class Excess { none, depth, attributes };

// Walks a text the way TinyXML's parser does (document, element, element content) without
// building a tree, counting the elements open at each point and the attributes of each start
// tag. Attributes, text, comments, CDATA sections, declarations and unknown tags are read by
// TinyXML's own parsers, so each ends exactly where it ends in TinyXML. Where TinyXML's parse
// fails the walk stops: TinyXML opens nothing after its first error.
class NestingWalk : private TiXmlBase {
public:
    NestingWalk(int max_depth, int max_attributes, TiXmlEncoding encoding)
        : _max_depth(max_depth), _max_attributes(max_attributes), _encoding(encoding)
    {
    }

    // The start of the first element deeper than the depth limit or with more attributes than
    // their limit, or null.
    const char* excess_at(const char* p)
    {
        if (!p || !*p)
            return nullptr;
        const auto* bytes = reinterpret_cast<const unsigned char*>(p);
        if (_encoding == TIXML_ENCODING_UNKNOWN && bytes[0] == 0xef && bytes[1] == 0xbb &&
            bytes[2] == 0xbf)
            _encoding = TIXML_ENCODING_UTF8;
        p = SkipWhiteSpace(p, _encoding);
        while (p && *p == '<' && !_excess_at) {
            const Part part = identify(p);
            if (part == Part::element) {
                p = walk_element(p);
            } else {
                std::string declared;
                p = parse_leaf(part, p, declared);
                if (part == Part::declaration && _encoding == TIXML_ENCODING_UNKNOWN)
                    _encoding = encoding_of(declared);
            }
            p = SkipWhiteSpace(p, _encoding);
        }
        return _excess_at;
    }

    Excess excess() const { return _excess; }

private:
    enum class Part { declaration, comment, cdata, unknown, element };

    // TiXmlBase's own operations are not used: the walk only borrows its helpers.
    void Print(FILE*, int) const override {}
    const char* Parse(const char*, TiXmlParsingData*, TiXmlEncoding) override { return nullptr; }

    static TiXmlEncoding encoding_of(const std::string& declared)
    {
        if (declared.empty() || StringEqual(declared.c_str(), "UTF-8", true, TIXML_ENCODING_UNKNOWN) ||
            StringEqual(declared.c_str(), "UTF8", true, TIXML_ENCODING_UNKNOWN))
            return TIXML_ENCODING_UTF8;
        return TIXML_ENCODING_LEGACY;
    }

    // What TinyXML makes of the markup at p (a '<').
    Part identify(const char* p) const
    {
        if (StringEqual(p, "<?xml", true, _encoding))
            return Part::declaration;
        if (StringEqual(p, "<!--", false, _encoding))
            return Part::comment;
        if (StringEqual(p, "<![CDATA[", false, _encoding))
            return Part::cdata;
        if (StringEqual(p, "<!", false, _encoding))
            return Part::unknown;
        if (IsAlpha(static_cast<unsigned char>(p[1]), _encoding) || p[1] == '_')
            return Part::element;
        return Part::unknown;
    }

    const char* parse_leaf(Part part, const char* p, std::string& declared_encoding) const
    {
        switch (part) {
        case Part::declaration: {
            TiXmlDeclaration declaration;
            p = declaration.Parse(p, nullptr, _encoding);
            declared_encoding = declaration.Encoding();
            return p;
        }
        case Part::comment: return TiXmlComment().Parse(p, nullptr, _encoding);
        case Part::cdata: {
            TiXmlText text("");
            text.SetCDATA(true);
            return text.Parse(p, nullptr, _encoding);
        }
        case Part::unknown:
        case Part::element: break;
        }
        return TiXmlUnknown().Parse(p, nullptr, _encoding);
    }

    // Reads a start tag as TinyXML's element parse does: p after it, or null on an error or
    // at more attributes than the limit. `empty` tells a tag closed by "/>".
    const char* read_start_tag(const char* p, std::string& name, bool& empty)
    {
        const char* const tag = p;
        int attributes = 0;
        p = SkipWhiteSpace(p, _encoding);
        if (!p || *p != '<')
            return nullptr;
        p = SkipWhiteSpace(p + 1, _encoding);
        p = p ? ReadName(p, &name, _encoding) : nullptr;
        while (p && *p) {
            p = SkipWhiteSpace(p, _encoding);
            if (!p || !*p)
                return nullptr;
            if (*p == '/') {
                empty = true;
                return p[1] == '>' ? p + 2 : nullptr;
            }
            if (*p == '>') {
                empty = false;
                return p + 1;
            }
            // TinyXML looks each new attribute up among those before it: many cost their square.
            if (++attributes > _max_attributes)
                return stop(Excess::attributes, tag);
            TiXmlAttribute attribute;
            p = attribute.Parse(p, nullptr, _encoding);
        }
        return nullptr;
    }

    // Reads an element's content as TinyXML does, up to its end tag ("</") or the start of a
    // child element; null on an error.
    const char* read_content(const char* p, bool& child) const
    {
        const bool condensed = IsWhiteSpaceCondensed();
        if (condensed)
            p = SkipWhiteSpace(p, _encoding);
        while (p && *p) {
            if (*p != '<') {
                p = TiXmlText("").Parse(p, nullptr, _encoding);
            } else if (StringEqual(p, "</", false, _encoding)) {
                child = false;
                return p;
            } else {
                const Part part = identify(p);
                if (part == Part::element) {
                    child = true;
                    return p;
                }
                std::string unused;
                p = parse_leaf(part, p, unused);
            }
            if (condensed)
                p = SkipWhiteSpace(p, _encoding);
        }
        return nullptr;
    }

    // Walks one top-level element and everything in it; p after it, or null when the parse
    // fails there or the element nests too deep.
    const char* walk_element(const char* p)
    {
        std::vector<std::string> open; // the elements whose content is being read
        bool child = true;
        while (true) {
            if (child) {
                if (static_cast<int>(open.size()) >= _max_depth)
                    return stop(Excess::depth, p);
                std::string name;
                bool empty = false;
                p = read_start_tag(p, name, empty);
                if (!p)
                    return nullptr;
                if (!empty)
                    open.push_back(std::move(name));
                else if (open.empty())
                    return p;
            } else {
                const std::string end_tag = "</" + open.back();
                if (!StringEqual(p, end_tag.c_str(), false, _encoding))
                    return nullptr;
                p = SkipWhiteSpace(p + end_tag.size(), _encoding);
                if (!p || *p != '>')
                    return nullptr;
                ++p;
                open.pop_back();
                if (open.empty())
                    return p;
            }
            p = read_content(p, child);
            if (!p)
                return nullptr;
        }
    }

    const char* stop(Excess excess, const char* at)
    {
        _excess = excess;
        _excess_at = at;
        return nullptr;
    }

    const int _max_depth;
    const int _max_attributes;
    TiXmlEncoding _encoding;
    Excess _excess = Excess::none;
    const char* _excess_at = nullptr;
};

// 1-based row and column of a position in text.
XmlFailure failure_at(const char* text, const char* at, std::string description)
{
    XmlFailure failure{std::move(description), 1, 1};
    for (const char* p = text; p < at; ++p) {
        if (*p == '\n') {
            ++failure.row;
            failure.column = 1;
        } else {
            ++failure.column;
        }
    }
    return failure;
}

} // namespace

const char* nesting_deeper_than(const char* text, int max_depth, TiXmlEncoding encoding)
{
    return NestingWalk(std::max(max_depth, 0), INT_MAX, encoding).excess_at(text);
}

std::optional<XmlFailure> parse_xml(TiXmlDocument& document, std::string_view text,
                                    TiXmlEncoding encoding)
{
    if (text.size() > max_xml_bytes)
        return XmlFailure{"Document of " + std::to_string(text.size()) +
                              " bytes, more than " + std::to_string(max_xml_bytes),
                          0, 0};
    std::string terminated(text);
    terminated.append(end_padding, '\0');
    NestingWalk walk(max_xml_depth, max_xml_attributes, encoding);
    if (const char* at = walk.excess_at(terminated.c_str()))
        return failure_at(terminated.c_str(), at,
                          walk.excess() == Excess::depth
                              ? "Elements nested deeper than " + std::to_string(max_xml_depth)
                              : "An element with more than " +
                                    std::to_string(max_xml_attributes) + " attributes");
    document.Parse(terminated.c_str(), nullptr, encoding);
    if (!document.Error())
        return std::nullopt;
    return XmlFailure{document.ErrorDesc(), document.ErrorRow(), document.ErrorCol()};
}

} // namespace data_guard
