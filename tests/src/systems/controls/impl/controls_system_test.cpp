/*
 * Tests the controls factory reached through a controls-system provider. Creators are registered
 * under type names, and CreateControl picks one by the element's type attribute and passes it the
 * element and the receiver. The fixture creates the provider and keeps its raw IControls pointer
 * until the destructor destroys the provider. MadeBy builds a one-element document, asks the
 * factory for a control and reports which creator made it; warnings go to a recording log.
 */
#include "engine_cells.h"
#include "gui/controls/control.h"
#include "recording_log.h"
#include "systems/controls/impl/controls_system_impl.h"
#include "xml/xml_file.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ovra;

namespace {

// A control that remembers which creator made it.
class Made : public CGuiControl {
public:
    Made(const CXmlNode& node, IGuiEventReceiver* receiver, std::string by)
        : CGuiControl(node, receiver, KEYBOARD_NONE, MOUSE_NONE), _by(std::move(by))
    {
    }
    bool Update(float) override { return true; }
    void Render() override {}
    std::string _by;
};

// Each Tag stamps out a separate creator function, so the made control shows which registration
// was used.
template <int Tag>
AWidget* make(const CXmlNode& node, IGuiEventReceiver* receiver)
{
    return new Made(node, receiver, "creator" + std::to_string(Tag));
}

// A creator that makes nothing; the factory then returns null without a warning.
AWidget* make_nothing(const CXmlNode&, IGuiEventReceiver*) { return nullptr; }

class ControlsFactory : public ::testing::Test {
protected:
    ControlsFactory() : _provider(engine_impl::CreateControlsSystem())
    {
        // The raw pointer stays valid only until the provider is destroyed in the destructor.
        _controls = _provider->GetControls()._ptr;
    }
    ~ControlsFactory() override { _provider->Destroy(); }

    // The creator that made the control of this element, or "" when none was made.
    std::string MadeBy(const std::string& element)
    {
        const core::ref_ptr<CXmlFile> file(new CXmlFile(element, true));
        // SelectNode("*") gives the root element; the unique_ptr owns whatever the factory
        // returns.
        const std::unique_ptr<AWidget> made(_controls->CreateControl(file->SelectNode("*"),
                                                                     &_receiver));
        if (!made)
            return "";
        // Every creator in these tests that returns a control returns a Made.
        const auto* control = dynamic_cast<Made*>(made.get());
        EXPECT_EQ(control->GetReceiver(), &_receiver);
        return control->_by;
    }

    recording_log _log;
    // Puts the recording log in the ILog cell, so the factory's warnings end up in _log.lines.
    scoped_cell<ILog> _log_cell{&_log};
    core::singleton_ref<engine_impl::IControlsProvider> _provider;
    IControls* _controls = nullptr;
    IGuiEventReceiver _receiver;
};

TEST_F(ControlsFactory, TypesAreFoundWholeAndCaseSensitively)
{
    _controls->RegisterControl("BUTTON", make<1>);
    _controls->RegisterControl("BUTTONGROUP", make<2>);
    _controls->RegisterControl("PANEL", make<3>);
    _controls->RegisterControl("EMPTY", make_nothing);

    struct Case {
        const char* element;
        const char* made_by;
        const char* warning; // "" for none
    };
    // Types match whole and case-sensitively: "panel" and "BUTTONS" are unknown. A missing or
    // empty type gives null silently, while an unknown non-empty type logs one warning at level 2.
    const Case cases[] = {
        {R"(<Control type="BUTTON"/>)", "creator1", ""},
        {R"(<Control type="BUTTONGROUP"/>)", "creator2", ""},
        {R"(<Control type="PANEL" kind="frame"/>)", "creator3", ""},
        {R"(<Control type="EMPTY"/>)", "", ""},
        {R"(<Control/>)", "", ""},
        {R"(<Control type=""/>)", "", ""},
        {R"(<Control type="panel"/>)", "", "Error: unknown control type: panel"},
        {R"(<Control type="BUTTONS"/>)", "", "Error: unknown control type: BUTTONS"},
        {R"(<Control type="ZOOM"/>)", "", "Error: unknown control type: ZOOM"},
    };
    for (const Case& c : cases) {
        _log.lines.clear();
        EXPECT_EQ(MadeBy(c.element), c.made_by) << c.element;
        if (*c.warning) {
            ASSERT_EQ(_log.lines.size(), 1u) << c.element;
            EXPECT_EQ(_log.lines[0].kind, 2) << "the warning level";
            EXPECT_EQ(_log.lines[0].text, c.warning);
        } else {
            EXPECT_TRUE(_log.lines.empty()) << c.element;
        }
    }
    // An empty node gives null.
    EXPECT_EQ(_controls->CreateControl(CXmlNode(), &_receiver), nullptr);
}

TEST_F(ControlsFactory, LaterRegistrationOfANameWins)
{
    _controls->RegisterControl("PANEL", make<1>);
    _controls->RegisterControl("IMAGE", make<2>);
    EXPECT_EQ(MadeBy(R"(<Control type="PANEL"/>)"), "creator1");
    // Registering a name again replaces its creator and leaves the other names alone.
    _controls->RegisterControl("PANEL", make<3>);
    _controls->RegisterControl("AREA", make<4>);
    EXPECT_EQ(MadeBy(R"(<Control type="PANEL"/>)"), "creator3");
    EXPECT_EQ(MadeBy(R"(<Control type="IMAGE"/>)"), "creator2");
    EXPECT_EQ(MadeBy(R"(<Control type="AREA"/>)"), "creator4");
}

TEST_F(ControlsFactory, ControlCreatorMakesTheClassFromItsNode)
{
    // GuiControlCreator supplies Own::Create, which builds Own from the node; the base control
    // reads id, left and visible from its attributes.
    struct Own : CGuiControl, GuiControlCreator<Own> {
        Own(const CXmlNode& node, IGuiEventReceiver* receiver)
            : CGuiControl(node, receiver, KEYBOARD_FOCUSABLE, MOUSE_TAKES)
        {
        }
        bool Update(float) override { return true; }
        void Render() override {}
    };
    _controls->RegisterControl("OWN", Own::Create);
    const core::ref_ptr<CXmlFile> file(
        new CXmlFile(R"(<Control type="OWN" id="mine" left="4" visible="0"/>)", true));
    const std::unique_ptr<AWidget> made(
        _controls->CreateControl(file->SelectNode("*"), &_receiver));
    ASSERT_TRUE(dynamic_cast<Own*>(made.get()));
    EXPECT_EQ(made->GetId(), "mine");
    EXPECT_EQ(made->GetLeft(), 4.0f);
    EXPECT_FALSE(made->IsVisible());
    // The keyboard mode comes from the constructor, not from the element.
    EXPECT_EQ(made->GetKeyboardMode(), KEYBOARD_FOCUSABLE);
}

TEST_F(ControlsFactory, ProviderHandsOutTheFactory)
{
    EXPECT_TRUE(_provider->GetControls().IsValid());
    // Each call returns the same factory.
    EXPECT_EQ(_provider->GetControls()._ptr, _controls);
}

} // namespace
