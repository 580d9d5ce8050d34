#pragma once

#include <string>
#include <vector>

class TiXmlElement;

namespace ovra::xml_impl {

// The rewriting of a document-level path: without "//" it is made absolute.
std::string document_query(const std::string& path);
// The rewriting of a node-level path: "A/B" becomes "//A/B"; plain names and paths that
// contain "//" or begin with "/" stay as they are.
std::string node_query(const std::string& path);

// Evaluates a location path of element names, "*", "." and "..", joined by "/" and "//", over
// the tree whose root is the source element's parent. An absolute path starts from that parent
// ("/") or from the parent and the source element's whole subtree ("//"); a relative path
// starts from the source element. The result holds each element once, in document order; a
// path outside this grammar gives none.
std::vector<TiXmlElement*> select_elements(const std::string& path, TiXmlElement* source);

} // namespace ovra::xml_impl
