#include "xml/xml_path.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace ovra::xml_impl {

namespace {

struct path_step {
    bool from_descendants = false; // the step follows "//"
    std::string_view test;         // element name, "*", "." or ".."
};

// Splits into steps; false when the text is not a location path of this grammar.
bool parse_steps(std::string_view path, std::vector<path_step>& steps)
{
    size_t at = 0;
    bool descendants = false;
    if (path.starts_with("//"))
        at = 2, descendants = true;
    else if (path.starts_with("/"))
        at = 1;
    while (true) {
        const size_t end = std::min(path.find('/', at), path.size());
        const std::string_view test = path.substr(at, end - at);
        if (test.empty() || test.find_first_of("[]@()|=!<> \t'\"") != std::string_view::npos)
            return false;
        steps.push_back({descendants, test});
        if (end == path.size())
            return true;
        descendants = path.substr(end).starts_with("//");
        at = end + (descendants ? 2 : 1);
    }
}

void add_subtree(TiXmlNode* node, std::vector<TiXmlNode*>& out)
{
    out.push_back(node);
    for (TiXmlElement* child = node->FirstChildElement(); child;
         child = child->NextSiblingElement())
        add_subtree(child, out);
}

// As add_subtree, skipping subtrees already added: nested context nodes cost nothing twice.
void add_subtree_once(TiXmlNode* node, std::vector<TiXmlNode*>& out,
                      std::unordered_set<TiXmlNode*>& seen)
{
    if (!seen.insert(node).second)
        return;
    out.push_back(node);
    for (TiXmlElement* child = node->FirstChildElement(); child;
         child = child->NextSiblingElement())
        add_subtree_once(child, out, seen);
}

// Nothing is above the root of the query's tree.
void apply_test(TiXmlNode* node, const TiXmlNode* root, std::string_view test,
                std::vector<TiXmlNode*>& out)
{
    if (test == ".") {
        out.push_back(node);
    } else if (test == "..") {
        if (node != root && node->Parent())
            out.push_back(node->Parent());
    } else {
        for (TiXmlElement* child = node->FirstChildElement(); child;
             child = child->NextSiblingElement())
            if (test == "*" || test == child->Value())
                out.push_back(child);
    }
}

// The nearest node that is an ancestor of (or is) every node of the set.
TiXmlNode* common_ancestor(const std::vector<TiXmlNode*>& nodes)
{
    std::vector<TiXmlNode*> chain; // from the first node up to the top
    for (TiXmlNode* node = nodes.front(); node; node = node->Parent())
        chain.push_back(node);
    const std::unordered_map<TiXmlNode*, size_t> height = [&] {
        std::unordered_map<TiXmlNode*, size_t> map;
        for (size_t i = 0; i < chain.size(); ++i)
            map.emplace(chain[i], i);
        return map;
    }();
    size_t highest = 0;
    for (TiXmlNode* node : nodes) {
        // Up to the first ancestor on the chain; no higher than one already met.
        for (; node; node = node->Parent()) {
            const auto found = height.find(node);
            if (found != height.end()) {
                highest = std::max(highest, found->second);
                break;
            }
        }
    }
    return chain[highest];
}

// Appends, in document order, the wanted nodes of the subtree at node, descending only into
// children that lead to one.
void collect_in_order(TiXmlNode* node, const std::unordered_set<TiXmlNode*>& wanted,
                      const std::unordered_set<TiXmlNode*>& on_the_way, std::vector<TiXmlNode*>& out)
{
    if (wanted.contains(node))
        out.push_back(node);
    for (TiXmlElement* child = node->FirstChildElement(); child;
         child = child->NextSiblingElement())
        if (on_the_way.contains(child))
            collect_in_order(child, wanted, on_the_way, out);
}

// Keeps each node once, in document order. Only the part of the tree between the nodes and
// their nearest common ancestor is walked, so a selection costs its own scope, not the
// whole document.
void order_unique(std::vector<TiXmlNode*>& nodes)
{
    if (nodes.size() < 2)
        return;
    const std::unordered_set<TiXmlNode*> wanted(nodes.begin(), nodes.end());
    TiXmlNode* top = common_ancestor(nodes);
    std::unordered_set<TiXmlNode*> on_the_way;
    for (TiXmlNode* node : wanted)
        for (; node != top && on_the_way.insert(node).second; node = node->Parent()) {
        }
    nodes.clear();
    collect_in_order(top, wanted, on_the_way, nodes);
}

} // namespace

std::string document_query(const std::string& path)
{
    if (path.find("//") != std::string::npos || path.starts_with("/"))
        return path;
    return "/" + path;
}

std::string node_query(const std::string& path)
{
    if (path.find("//") != std::string::npos || path.starts_with("/") ||
        path.find('/') == std::string::npos)
        return path;
    return "//" + path;
}

std::vector<TiXmlElement*> select_elements(const std::string& path, TiXmlElement* source)
{
    std::vector<path_step> steps;
    if (!source || !parse_steps(path, steps))
        return {};

    // The scope of the query: the source element's parent is the root of the tree.
    TiXmlNode* root = source->Parent() ? source->Parent() : source;
    std::vector<TiXmlNode*> context;
    if (path.starts_with("//")) {
        context.push_back(root);
        if (root != source)
            add_subtree(source, context);
        steps.front().from_descendants = false;
    } else {
        context.push_back(path.starts_with("/") ? root : source);
    }

    for (const path_step& s : steps) {
        if (s.from_descendants) {
            std::vector<TiXmlNode*> expanded;
            std::unordered_set<TiXmlNode*> seen;
            for (TiXmlNode* node : context)
                add_subtree_once(node, expanded, seen);
            order_unique(expanded);
            context.swap(expanded);
        }
        std::vector<TiXmlNode*> next;
        for (TiXmlNode* node : context)
            apply_test(node, root, s.test, next);
        order_unique(next);
        context.swap(next);
    }

    std::vector<TiXmlElement*> elements;
    for (TiXmlNode* node : context)
        if (TiXmlElement* element = node->ToElement())
            elements.push_back(element);
    return elements;
}

} // namespace ovra::xml_impl
