/*
 * Tests how AWidget and AWidgetContainer read their common attributes from an XML node. XmlWidget
 * and XmlContainer are the smallest concrete subclasses, and element_of parses a text into its
 * Control element. The tests check identity, place, size, flags, mouse hold delay and show state,
 * the defaults used when the node is empty, and how the visible attribute overrides the initial
 * state given by the class.
 */
#include "gui/widget/widget_container.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>

namespace ovra::test {
namespace {

class XmlWidget : public AWidget {
public:
    XmlWidget(int32_t initial_state, const CXmlNode& node)
        : AWidget(initial_state, node, KEYBOARD_FOCUSABLE, MOUSE_TAKES)
    {
    }
    bool Update(float) override { return true; }
    void Render() override {}
    // Exposes the protected hold delay read from mouse_hold_delay, so the tests can check it.
    float HoldDelay() const { return _mouse_hold_delay; }
};

class XmlContainer : public AWidgetContainer {
public:
    explicit XmlContainer(const CXmlNode& node)
        : AWidgetContainer(WIDGET_HIDDEN, node, KEYBOARD_UNFOCUSED, MOUSE_TAKES)
    {
    }
    bool Update(float) override { return true; }
    void Render() override {}
};

// The first element of the text.
CXmlNode element_of(const std::string& text)
{
    const core::ref_ptr<CXmlFile> file(new CXmlFile(text, true));
    // Every text in these tests has a single Control element, so this picks the first one.
    return file->SelectNode("Control");
}

// Fractional positions and sizes keep their fractions, and both "0" and "true" are read as
// booleans for enabled and modal.
TEST(WidgetXmlTest, TheCommonAttributesSetIdentityPlaceAndFlags)
{
    const auto widget = boost::make_shared<XmlWidget>(
        WIDGET_SHOWN, element_of(R"(<Control id="ok" order="-4" left="1.5" top="2" width="30"
                                   height="40.25" enabled="0" modal="true"
                                   mouse_hold_delay="1.25"/>)"));
    EXPECT_EQ(widget->GetId(), "ok");
    EXPECT_EQ(widget->GetOrder(), -4);
    EXPECT_EQ(widget->GetPosition(), core::point(1.5f, 2.0f));
    EXPECT_EQ(widget->GetSize(), core::point(30.0f, 40.25f));
    EXPECT_FALSE(widget->IsEnabled());
    EXPECT_TRUE(widget->IsModal());
    EXPECT_EQ(widget->HoldDelay(), 1.25f);
    EXPECT_EQ(widget->GetShowState(), WIDGET_SHOWN);
}

// Without the attribute, the state is the one the class passes in; "false" or "1" overrides it in
// either direction.
TEST(WidgetXmlTest, VisibleDefaultsToTheClassInitialStateAndCanHideAShownClass)
{
    struct Case {
        const char* text;
        int32_t initial_state;
        int32_t state;
    };
    for (const Case& c : {Case{"<Control/>", WIDGET_SHOWN, WIDGET_SHOWN},
                          Case{"<Control/>", WIDGET_HIDDEN, WIDGET_HIDDEN},
                          Case{R"(<Control visible="false"/>)", WIDGET_SHOWN, WIDGET_HIDDEN},
                          Case{R"(<Control visible="1"/>)", WIDGET_HIDDEN, WIDGET_SHOWN}}) {
        const auto widget = boost::make_shared<XmlWidget>(c.initial_state, element_of(c.text));
        EXPECT_EQ(widget->GetShowState(), c.state) << c.text << " from " << c.initial_state;
    }
}

// A default-constructed node carries no attributes, so id, enabled, hold delay (0.6) and state all
// keep their defaults.
TEST(WidgetXmlTest, AMissingNodeKeepsTheDefaults)
{
    const auto widget = boost::make_shared<XmlWidget>(WIDGET_SHOWN, CXmlNode());
    EXPECT_EQ(widget->GetId(), "");
    EXPECT_TRUE(widget->IsEnabled());
    EXPECT_EQ(widget->HoldDelay(), 0.6f);
    EXPECT_EQ(widget->GetShowState(), WIDGET_SHOWN);
}

// Built with WIDGET_HIDDEN and no children, so the container is not visible and reports only its
// own keyboard and mouse modes.
TEST(WidgetXmlTest, AContainerFromXmlStartsWithItsOwnModes)
{
    const auto container = boost::make_shared<XmlContainer>(element_of(R"(<Control id="dlg"/>)"));
    EXPECT_EQ(container->GetId(), "dlg");
    EXPECT_EQ(container->GetKeyboardMode(), KEYBOARD_UNFOCUSED);
    EXPECT_EQ(container->GetMouseMode(), MOUSE_TAKES);
    EXPECT_FALSE(container->IsVisible());
}

} // namespace
} // namespace ovra::test
