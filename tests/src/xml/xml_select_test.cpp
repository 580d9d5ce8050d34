/*
 * Tests path selection on CXmlNode and CXmlFile: paths relative to a node, the in-document forms
 * that search the whole document, and paths from the document root. It also covers the invalid
 * results of invalid nodes and documents, and shows that node and list handles stay readable after
 * their file handle is gone or reparsed. Each case compares the ids of the selection and checks
 * that SelectNode gives the first node SelectNodes gives.
 */
#include "engine_cells.h"
#include "recording_log.h"
#include "xml/xml_file.h"
#include "xml_snippet.h"

#include <gtest/gtest.h>

using namespace ovra;

namespace {

using ovra::test::parse;

// The "id" attributes of the list, joined by blanks.
std::string ids(const CXmlNodeList& list)
{
    std::string joined;
    for (unsigned i = 0; i < list.GetCount(); ++i)
        joined += (joined.empty() ? "" : " ") + list.GetItem(i).GetString("id");
    return joined;
}

// Item sits at three depths, and Layer appears both as a child of Scene and under Other, so the
// cases can tell a sibling match from a cousin match.
const char* const scene = R"(<Scene id="scene">
  <Layer id="L1"><Item id="1"/><Item id="2"/></Layer>
  <Picture id="pic">
    <Frame id="frame"><Item id="deep"/></Frame>
    <Item id="own"/>
  </Picture>
  <Other id="other"><Layer id="L3"><Item id="cousin"/></Layer></Other>
</Scene>)";

} // namespace

TEST(XmlSelect, NodeLevelPaths)
{
    auto doc = parse(scene);
    const CXmlNode picture = doc->SelectNode("Scene/Picture");
    const CXmlNode layer = doc->SelectNode("Scene/Layer");
    ASSERT_TRUE(picture.IsValid());

    // Paths with a predicate or a trailing slash select nothing.
    const struct {
        CXmlNode from;
        const char* path;
        const char* expected;
    } cases[] = {
        {picture, "Item", "own"},                  // a plain name selects children
        {picture, "*", "frame own"},
        {picture, ".", "pic"},
        {picture, "..", "scene"},
        {layer, "../Picture/Item", "own"},        // "A/B" is looked for as "//A/B"
        {picture, "Frame/Item", "deep"},
        {picture, "Layer/Item", "1 2"},            // a sibling Layer, not the cousin's
        {picture, "//Item", "deep own"},           // the parent and this subtree only
        {picture, "/Layer/Item", "1 2"},           // the parent alone
        {picture, "Frame//Item", "deep"},
        {picture, "Missing", ""},
        {picture, "Item[1]", ""},
        {picture, "Item/", ""},
        {layer, "Layer/Item", "1 2"},              // itself when it is named Layer
        {doc->SelectNode("Scene"), "Layer/Item", "1 2 cousin"},
    };
    // An empty selection still gives a valid list. For it, find gives npos and substr gives the
    // whole, empty, string, which matches the "" of the invalid first node.
    for (const auto& c : cases) {
        const CXmlNodeList list = c.from.SelectNodes(c.path);
        EXPECT_TRUE(list.IsValid()) << c.path;
        EXPECT_EQ(ids(list), c.expected) << c.path;
        const CXmlNode first = c.from.SelectNode(c.path);
        EXPECT_EQ(first.IsValid(), *c.expected != '\0') << c.path;
        EXPECT_EQ(first.GetString("id"), ids(list).substr(0, ids(list).find(' '))) << c.path;
    }
}

TEST(XmlSelect, InDocumentFormsLookForSlashPathsThroughTheWholeDocument)
{
    auto doc = parse(scene);
    const CXmlNode frame = doc->SelectNode("Scene/Picture/Frame");
    const CXmlNode other = doc->SelectNode("Scene/Other");
    ASSERT_TRUE(frame.IsValid());

    // The in-document forms can find Layers that are not near Frame, which the node-level form
    // cannot (checked at 462).
    const struct {
        CXmlNode from;
        const char* path;
        const char* expected;
    } cases[] = {
        {frame, "Layer/Item", "1 2 cousin"}, // the node-level form finds none from here
        {other, "Picture/Item", "own"},
        {frame, "Item", "deep"},             // a plain name still selects children
        {frame, "//Item", "deep own"},       // a path with "//" is used as it is
        {frame, "Layer/Missing", ""},
        {CXmlNode(), "Layer/Item", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ids(c.from.SelectNodesInDocument(c.path)), c.expected) << c.path;
        const CXmlNode first = c.from.SelectNodeInDocument(c.path);
        EXPECT_EQ(first.IsValid(), *c.expected != '\0') << c.path;
    }
    EXPECT_EQ(frame.SelectNodes("Layer/Item").GetCount(), 0u);
}

TEST(XmlSelect, DocumentLevelPaths)
{
    auto doc = parse(scene);
    const std::pair<const char*, const char*> cases[] = {
        {"Scene/Layer/Item", "1 2"},
        {"/Scene/Picture", "pic"},
        {"Picture", ""},
        {"//Item", "1 2 deep own cousin"},
        {"Scene//Layer", ""}, // "//" inside keeps it relative to the root element
        {"/Scene//Layer", "L1 L3"},
        {"//Layer/Item", "1 2 cousin"},
        {"Scene/*/Layer/Item", "cousin"},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(ids(doc->SelectNodes(path)), expected) << path;
        // The std::string overload of SelectNode is used here.
        EXPECT_EQ(doc->SelectNode(std::string(path)).IsValid(), *expected != '\0') << path;
    }
}

TEST(XmlSelect, InvalidNodesGiveInvalidListsAndDocumentsWithoutRootWarn)
{
    recording_log log;
    scoped_cell<ILog> log_cell(&log);
    auto doc = parse(scene);
    const CXmlNodeList none = doc->SelectNode("Scene/Picture").SelectNodes("Nothing");
    // A selection from a valid node that finds nothing is a valid, empty list, and reading past
    // its end gives an invalid node.
    EXPECT_TRUE(none.IsValid());
    EXPECT_EQ(none.GetCount(), 0u);
    EXPECT_FALSE(none.GetItem(0).IsValid());
    const CXmlNodeList invalid = CXmlNode().SelectNodes("Item");
    // An invalid node gives an invalid list with a count of 0.
    EXPECT_FALSE(invalid.IsValid());
    EXPECT_EQ(invalid.GetCount(), 0u);
    EXPECT_FALSE(CXmlNode().SelectNode("Item").IsValid());

    core::ref_ptr<CXmlFile> empty(new CXmlFile());
    EXPECT_FALSE(empty->SelectNode("Settings").IsValid());
    EXPECT_FALSE(empty->SelectNodes("Settings").IsValid());
    // A file that has parsed nothing warns, with its empty path, when asked to select.
    EXPECT_TRUE(log.HasWarning("Error: xml '' has no root element to select 'Settings' from."));
}

TEST(XmlSelect, HandlesKeepTheDocumentAlive)
{
    CXmlNode item;
    CXmlNodeList items;
    {
        auto doc = parse(scene);
        item = doc->SelectNode("Scene/Layer/Item");
        items = doc->SelectNodes("//Item");
    }
    EXPECT_EQ(item.GetString("id"), "1");
    // Index 4 is the fifth Item in document order: 1, 2, deep, own, cousin.
    EXPECT_EQ(items.GetItem(4).GetString("id"), "cousin");
    EXPECT_EQ(item.SelectNode("..").GetString("id"), "L1");
}

TEST(XmlSelect, HandlesSurviveANewParseOfTheirFile)
{
    auto doc = parse(scene);
    const CXmlNode item = doc->SelectNode("Scene/Layer/Item");
    const CXmlNodeList items = doc->SelectNodes("//Item");

    // A new parse replaces the file's tree, but handles taken before it keep reading the old
    // nodes.
    ASSERT_TRUE(doc->SetText("<Other id=\"new\"/>"));
    EXPECT_EQ(doc->SelectNode("Other").GetString("id"), "new");
    EXPECT_FALSE(doc->SelectNode("Scene").IsValid());
    EXPECT_FALSE(doc->SetText("<Broken>"));

    // After both new parses, the old node, its parent and the list of five still read the old
    // values.
    EXPECT_EQ(item.GetString("id"), "1");
    EXPECT_EQ(items.GetCount(), 5u);
    EXPECT_EQ(items.GetItem(4).GetString("id"), "cousin");
    EXPECT_EQ(item.SelectNode("..").GetString("id"), "L1");
}
