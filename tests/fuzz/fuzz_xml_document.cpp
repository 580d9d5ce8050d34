// XML text and a location path: the input's first line is the path, the rest the document.
// Every selection and getter runs over what the parser built.

#include "xml/xml_file.h"

#include <data_guard/xml_parse.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void touch(const ovra::CXmlNode& node)
{
    std::string text;
    node.GetText(text);
    node.GetInt("a", 0);
    node.GetBool("a", false);
    node.GetHex("a", 0);
    node.GetRect("a", {});
    node.GetScale("a", {});
    node.GetMargins();
}

int depth_of(const TiXmlNode& node)
{
    int deepest = 0;
    for (const TiXmlElement* child = node.FirstChildElement(); child; child = child->NextSiblingElement())
        deepest = std::max(deepest, depth_of(*child));
    return node.ToElement() ? deepest + 1 : deepest;
}

// The nesting guard's walk finds an element deeper than a small bound exactly when TinyXML
// builds one.
void check_nesting_walk(std::string text)
{
    constexpr int bound = 6;
    text.append(8, '\0');
    const bool deeper = data_guard::nesting_deeper_than(text.c_str(), bound) != nullptr;
    TiXmlDocument document;
    document.Parse(text.c_str());
    if (deeper != (depth_of(document) > bound))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t line_end = input.find('\n');
    const std::string path = input.substr(0, line_end);
    const std::string text = line_end == std::string::npos ? "" : input.substr(line_end + 1);

    check_nesting_walk(text);
    ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(text.c_str(), true));
    // Node-level queries from the first few results only: each query may cost as much as the
    // document times the path's steps.
    const ovra::CXmlNodeList list = file->SelectNodes(path);
    for (unsigned i = 0; i < list.GetCount(); ++i) {
        touch(list.GetItem(i));
        if (i >= 4)
            continue;
        const ovra::CXmlNode node = list.GetItem(i);
        const ovra::CXmlNodeList inner = node.SelectNodes(path);
        for (unsigned j = 0; j < inner.GetCount() && j < 64; ++j)
            touch(inner.GetItem(j));
        node.SelectNode("..").SelectNodes("*");
    }
    return 0;
}
