/*
 * Finds where staged dialogs put their controls by reading the resource scripts. FindInScript
 * searches a script and then, depth first, the files its Include elements name. SpriteSize and
 * KindSprite use it to size controls that carry no width and height of their own. ControlRect,
 * StagedControlRect and StagedElement report anything missing as a test failure and still return
 * an empty rectangle or invalid node.
 */
#include "staged_layout.h"

#include "staged_data.h"
#include "xml_text.h"

#include "core/ref_ptr.h"
#include "xml/xml_file.h"
#include "xml/xml_node_list.h"

#include <gtest/gtest.h>

namespace {

// The first of the nodes whose attribute `key` is `value`; an invalid node when there is none.
ovra::CXmlNode FirstWith(const ovra::CXmlNodeList& nodes, const char* key,
                         const std::string& value)
{
    // Scans in list order; the first match wins.
    for (unsigned i = 0; i < nodes.GetCount(); ++i)
        if (nodes.GetItem(i).GetString(key) == value)
            return nodes.GetItem(i);
    return {};
}

// The first element named `element` whose attribute `key` is `value`, in the staged file or in
// the files it includes; an invalid node when there is none.
ovra::CXmlNode FindInScript(const std::string& file, const std::string& element,
                            const char* key, const std::string& value)
{
    // Every call parses the file anew, including each included file on the way.
    const ovra::core::ref_ptr<ovra::CXmlFile> script(new ovra::CXmlFile(StagedDataText(file), true));
    // "//" matches at any depth of this file; a match here wins over the included files.
    if (const ovra::CXmlNode node = FirstWith(script->SelectNodes("//" + element), key, value);
        node.IsValid())
        return node;
    const ovra::CXmlNodeList includes = script->SelectNodes("//Include");
    // Includes are searched in order and recursively; the first valid node ends the search.
    for (unsigned i = 0; i < includes.GetCount(); ++i) {
        const ovra::CXmlNode node =
            FindInScript(includes.GetItem(i).GetString("file"), element, key, value);
        if (node.IsValid())
            return node;
    }
    return {};
}

// The size of a sprite as the graphics script cuts it.
ovra::core::ipoint SpriteSize(const std::string& alias)
{
    const ovra::CXmlNode sprite = FindInScript("Settings/graphics.xml", "Sprite", "alias", alias);
    // A missing sprite fails the test, and the empty default rectangle then gives a size of 0 x 0.
    EXPECT_TRUE(sprite.IsValid()) << "no sprite " << alias;
    const ovra::core::irect rect = sprite.GetIntRect("rect", {});
    return {rect.GetWidth(), rect.GetHeight()};
}

} // namespace

std::string KindSprite(const std::string& kind, const char* state)
{
    // Buttons are searched before glyphs; the first element type that has the kind wins.
    for (const char* element : {"Button", "Glyph"}) {
        const ovra::CXmlNode node = FindInScript("Settings/controls.xml", element, "kind", kind);
        if (!node.IsValid())
            continue;
        // A direct Sprite child is preferred; otherwise the sprite nested under Glyph is used.
        const ovra::CXmlNode sprite = node.SelectNode("Sprite").IsValid()
                                          ? node.SelectNode("Sprite")
                                          : node.SelectNode("Glyph/Sprite");
        return sprite.GetString(state);
    }
    ADD_FAILURE() << "no control kind " << kind;
    return {};
}

ovra::core::irect ControlRect(const ovra::CXmlNode& control)
{
    ovra::core::ipoint size{control.GetInt("width", 0), control.GetInt("height", 0)};
    // A zero in either dimension makes both come from a sprite. For example, width 100 and height
    // 0 with a 40 x 20 sprite give 40 x 20.
    if (size.x == 0 || size.y == 0) {
        const std::string sprite = control.GetString("sprite");
        const std::string kind = control.GetString("kind");
        const std::string type = control.GetString("type");
        // The control's own sprite comes first. A kind counts only for the BUTTON or GLYPH types;
        // otherwise the size stays as read.
        if (!sprite.empty())
            size = SpriteSize(sprite);
        else if (!kind.empty() && (type == "BUTTON" || type == "GLYPH"))
            size = SpriteSize(KindSprite(kind, "normal"));
    }
    const int left = control.GetInt("left", 0);
    const int top = control.GetInt("top", 0);
    // For example, left 10 and top 20 with size 40 x 20 give {10, 20, 50, 40}.
    return {left, top, left + size.x, top + size.y};
}

ovra::core::irect StagedControlRect(const std::string& file, const std::string& dialog,
                                    const std::string& id)
{
    // Only direct Control children of the dialog element are searched, while StagedElement
    // searches at any depth.
    const ovra::CXmlNode control =
        FirstWith(XmlElement(StagedDataText(file), dialog).SelectNodes("Control"), "id", id);
    if (control.IsValid())
        return ControlRect(control);
    ADD_FAILURE() << "no control " << id << " in " << dialog << " of " << file;
    return {};
}

ovra::CXmlNode StagedElement(const std::string& file, const std::string& dialog,
                             const std::string& value, const std::string& element, const char* key)
{
    const ovra::CXmlNode node = FirstWith(
        XmlElement(StagedDataText(file), dialog).SelectNodes(".//" + element), key, value);
    if (!node.IsValid())
        ADD_FAILURE() << "no " << element << " " << value << " in " << dialog << " of " << file;
    return node;
}
