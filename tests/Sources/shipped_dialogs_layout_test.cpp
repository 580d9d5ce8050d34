// Every dialog the game ships, built by the engine from its description with the game's own
// fonts and texts: its labels stay inside its body (the picture the dialog draws first, under
// the rest; a dialog without one keeps its text on the screen), its titles stand in the middle of
// the body, its rows leave no empty band, and no word over a button takes the button's clicks.

#include "game_controls.h"
#include "game_engine_desc.h"

#include "game_engine_fixture.h"

#include "core/accessors.h"
#include "core/ref_ptr.h"
#include "engine/controls.h"
#include "engine/values.h"
#include "gui/controls/base_button.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/image.h"
#include "gui/controls/page_control.h"
#include "gui/controls/panel.h"
#include "gui/controls/text_control.h"
#include "gui/widget/gui_dialog.h"
#include "objects/label.h"
#include "xml/xml_file.h"

#include <boost/make_shared.hpp>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const ovra::core::irect screen{0, 0, 1024, 768};
constexpr float centring_slack = 2.0f;

std::string Describe(const ovra::core::rect& r)
{
    std::ostringstream text;
    text << "(" << r.left << ", " << r.top << ") - (" << r.right << ", " << r.bottom << ")";
    return text.str();
}

ovra::core::rect ToRect(const ovra::core::irect& r)
{
    return {static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
            static_cast<float>(r.bottom)};
}

bool Encloses(const ovra::core::rect& outer, const ovra::core::rect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::optional<ovra::core::rect> Overlap(const ovra::core::rect& a, const ovra::core::rect& b)
{
    const ovra::core::rect both{std::max(a.left, b.left), std::max(a.top, b.top),
                                std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (both.left >= both.right || both.top >= both.bottom)
        return std::nullopt;
    return both;
}

// One shipped dialog as the engine builds it, with where its description lives.
struct ShippedDialog {
    std::string name; // file and dialog id
    boost::shared_ptr<ovra::CGuiDialog> dialog;
    std::optional<ovra::core::rect> body; // its first control, when that is a picture
};

// Each widget of the tree, every page of a page control included, with the id of the page it
// lies on (empty outside pages). The pages stand beside their page control in its container.
void ForEachWidget(const ovra::AWidgetContainer& container, const std::string& page,
                   const std::function<void(ovra::AWidget&, const std::string&)>& visit)
{
    std::set<const ovra::AWidget*> pages;
    for (const auto& child : container.GetChildren())
        if (const auto* control = dynamic_cast<const ovra::CGuiPageControl*>(child.get()))
            for (uint32_t i = 0; i < control->GetPageCount(); ++i)
                pages.insert(control->GetPage(i).get());
    for (const auto& child : container.GetChildren()) {
        if (pages.count(child.get()))
            continue;
        visit(*child, page);
        if (const auto* control = dynamic_cast<const ovra::CGuiPageControl*>(child.get())) {
            for (uint32_t i = 0; i < control->GetPageCount(); ++i)
                if (const auto dialog = control->GetPage(i))
                    ForEachWidget(*dialog, page + "/" + dialog->GetId(), visit);
        } else if (const auto* inner = dynamic_cast<const ovra::AWidgetContainer*>(child.get())) {
            ForEachWidget(*inner, page, visit);
        }
    }
}

// The widget that takes a press at the point: in each container, from the top, the first child
// under it, as the engine routes the mouse.
const ovra::AWidget* TakerAt(const ovra::AWidgetContainer& container, const ovra::core::point& p)
{
    const auto& children = container.GetChildren();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (!(*child)->HitTest(p))
            continue;
        if (const auto* inner = dynamic_cast<const ovra::AWidgetContainer*>(child->get()))
            if (const ovra::AWidget* taker = TakerAt(*inner, p))
                return taker;
        return child->get();
    }
    return nullptr;
}

// The named values the controls under the element show exist, as the game makes them.
void CreateShownValues(const TiXmlElement& element)
{
    for (const TiXmlElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (const char* value = child->Attribute("value");
            value && std::string(child->Value()) == "Control" &&
            !ovra::engine::values->FindValue(value))
            ovra::engine::values->CreateValue(value, ovra::core::variant(0));
        CreateShownValues(*child);
    }
}

// Each element under `element` that holds controls and is neither a control nor a page.
void ForEachDialogElement(const TiXmlElement* element,
                          const std::function<void(const TiXmlElement&)>& visit)
{
    for (const TiXmlElement* child = element ? element->FirstChildElement() : nullptr; child;
         child = child->NextSiblingElement()) {
        const std::string name = child->Value();
        if (name == "Control" || name == "Page")
            continue;
        if (child->FirstChildElement("Control"))
            visit(*child);
        ForEachDialogElement(child, visit);
    }
}

bool IsPicture(const ovra::AWidget& widget)
{
    return dynamic_cast<const ovra::CGuiImage*>(&widget) ||
           dynamic_cast<const ovra::CGuiPanel*>(&widget);
}

// The body of a dialog: the picture or plate it draws first, unless another picture of the
// dialog lies wholly outside it (a panel of separate pieces, which has none).
std::optional<ovra::core::rect> BodyOf(const ovra::CGuiDialog& dialog)
{
    const auto& children = dialog.GetChildren();
    if (children.empty() || !IsPicture(*children.front()))
        return std::nullopt;
    const ovra::core::rect body = children.front()->GetBounds();
    for (const auto& child : children)
        if (IsPicture(*child) && !Overlap(body, child->GetBounds()))
            return std::nullopt;
    return body;
}

class ShippedDialogsLayout : public GameEngineFixture {
protected:
    void SetUp() override
    {
        GameEngineFixture::SetUp();
        StartEngine(MakeGameEngineDesc());
        RegisterGameControls(*ovra::engine::controls.get());
    }

    // Every dialog of every description file of the scenes: each element that holds controls
    // and is neither a control nor a page of one.
    static std::vector<ShippedDialog> Dialogs()
    {
        std::vector<ShippedDialog> dialogs;
        for (const auto& entry :
             fs::recursive_directory_iterator(StagedDataFolder() / "Settings/Scenes")) {
            if (entry.path().extension() != ".xml")
                continue;
            const std::string path = fs::relative(entry.path(), StagedDataFolder()).string();
            TiXmlDocument document;
            EXPECT_TRUE(document.Parse(StagedDataText(path).c_str())) << path;
            ForEachDialogElement(document.RootElement(), [&](const TiXmlElement& element) {
                CreateShownValues(element);
                TiXmlPrinter printer;
                element.Accept(&printer);
                const ovra::core::ref_ptr<ovra::CXmlFile> text(
                    new ovra::CXmlFile(printer.CStr(), true));
                const ovra::CXmlNode node = text->SelectNode(element.Value());
                ShippedDialog shipped{path + " " + node.GetString("id", element.Value()),
                                      boost::make_shared<ovra::CGuiDialog>(node, nullptr,
                                                                           ovra::WIDGET_SHOWN),
                                      std::nullopt};
                shipped.body = BodyOf(*shipped.dialog);
                dialogs.push_back(std::move(shipped));
            });
        }
        EXPECT_GT(dialogs.size(), 30u) << "the dialogs were not found";
        return dialogs;
    }

    // The box of the pixels a label lights, drawn alone over black; none when it lights none.
    static std::optional<ovra::core::rect> DrawnInk(ovra::CLabel& label)
    {
        const std::vector<uint8_t> bgra = DrawnBgra([&] { label.Render(); }, screen);
        std::optional<ovra::core::rect> ink;
        for (int y = 0; y < screen.GetHeight(); ++y)
            for (int x = 0; x < screen.GetWidth(); ++x) {
                const uint8_t* pixel = &bgra[4 * (static_cast<size_t>(y) * screen.GetWidth() + x)];
                if (std::max({pixel[0], pixel[1], pixel[2]}) < 8)
                    continue;
                const ovra::core::rect lit{static_cast<float>(x), static_cast<float>(y),
                                           static_cast<float>(x + 1), static_cast<float>(y + 1)};
                if (ink)
                    ink->Unite(lit);
                else
                    ink = lit;
            }
        return ink;
    }
};

TEST_F(ShippedDialogsLayout, EveryLabelStaysInsideItsDialogsBodyAndTitlesAreCentred)
{
    for (const ShippedDialog& shipped : Dialogs()) {
        const ovra::core::rect frame = shipped.body.value_or(ToRect(screen));
        ForEachWidget(*shipped.dialog, "", [&](ovra::AWidget& widget, const std::string& page) {
            const auto* text = dynamic_cast<const ovra::AGuiTextControl*>(&widget);
            if (!text)
                return;
            const ovra::core::rect bounds = text->GetBounds();
            const std::string name = shipped.name + page + " " + text->GetId();
            EXPECT_TRUE(Encloses(frame, bounds))
                << name << ": text " << Describe(bounds) << " leaves its "
                << (shipped.body ? "dialog's body " : "screen ") << Describe(frame);
            if (shipped.body && text->GetId() == "ID_TITLE" && page.empty()) {
                EXPECT_LE(std::fabs((bounds.left + bounds.right) - (frame.left + frame.right)) / 2,
                          centring_slack)
                    << name << ": title " << Describe(bounds) << " off the middle of "
                    << Describe(frame);
            }
        });
    }
}

// A card's rows follow one another down its plate with no empty band between them: the
// vertical runs its controls take (every page's together, hidden ones too, as any may show)
// leave no gap larger than a row and its spacing (effects aside). Every card is held to it.
TEST_F(ShippedDialogsLayout, ACardsRowsLeaveNoEmptyBandBetweenThem)
{
    constexpr float widest_gap = 48.0f;
    for (const ShippedDialog& shipped : Dialogs()) {
        if (!shipped.body ||
            !dynamic_cast<const ovra::CGuiPanel*>(shipped.dialog->GetChildren().front().get()))
            continue;
        const ovra::core::rect body = *shipped.body;
        std::vector<std::pair<float, float>> runs;
        ForEachWidget(*shipped.dialog, "", [&](ovra::AWidget& widget, const std::string&) {
            const ovra::core::rect bounds = widget.GetBounds();
            // A control whose size comes with its picture (a button here) counts from its top.
            const bool holder = dynamic_cast<const ovra::CGuiDialog*>(&widget) ||
                                dynamic_cast<const ovra::CGuiPageControl*>(&widget) ||
                                dynamic_cast<const ovra::CGuiEmitter*>(&widget);
            if (holder || bounds == body || bounds.GetHeight() < 0.0f)
                return;
            runs.emplace_back(std::max(bounds.top, body.top),
                              std::min(bounds.bottom, body.bottom));
        });
        std::sort(runs.begin(), runs.end());
        float reached = runs.empty() ? body.top : runs.front().first;
        for (const auto& [top, bottom] : runs) {
            EXPECT_LE(top - reached, widest_gap)
                << shipped.name << ": an empty band from y " << reached << " to " << top;
            reached = std::max(reached, bottom);
        }
    }
}

// What a dialog, a note or a hover hint says, short or long, stands in the middle of its plate:
// across it, and down the band between the title over it (or the plate's top margin) and the
// buttons or picture under it, wrapped inside the margin of the rim. A page of reading (help,
// tips, the diary) is set as a book is, and left out.
TEST_F(ShippedDialogsLayout, AMessageStandsInTheMiddleOfItsPlate)
{
    constexpr float margin = 16.0f;
    constexpr float across_slack = 3.0f; // the glyphs' side bearings
    constexpr float down_slack = 4.0f;   // capitals and descenders are not alike
    constexpr float page_of_reading = 160.0f;
    const std::set<std::string> messages = {"ID_TEXT", "ID_LIVES_LEFT", "ID_HINT"};
    for (const ShippedDialog& shipped : Dialogs()) {
        if (!shipped.body)
            continue;
        const ovra::core::rect paper = *shipped.body;
        const ovra::core::rect inside{paper.left + margin, paper.top + margin,
                                      paper.right - margin, paper.bottom - margin};
        ForEachWidget(*shipped.dialog, "", [&](ovra::AWidget& widget, const std::string& page) {
            auto* text = dynamic_cast<ovra::AGuiTextControl*>(&widget);
            if (!text || !messages.count(text->GetId()) || !text->GetLabel().HasFixedBox() ||
                text->GetBounds().GetHeight() >= page_of_reading)
                return;
            // A text the game fills in is seen with what it is filled with.
            ovra::CLabel& label = text->GetLabel();
            if (label.GetParamCount() == 1)
                label.SetParam(std::string("/home/player/.local/share/tessaron2"));
            else if (label.GetParamCount() == 2)
                label.SetParams(ovra::core::variant("Anna"),
                                ovra::core::variant("/home/player/.local/share/tessaron2"));
            const ovra::core::rect box = text->GetBounds();
            // The band: below the title over the text, above the buttons under it.
            float band_top = inside.top, band_bottom = inside.bottom;
            ForEachWidget(*shipped.dialog, "", [&](ovra::AWidget& other, const std::string&) {
                const ovra::core::rect bounds = other.GetBounds();
                if ((dynamic_cast<const ovra::AGuiBaseButton*>(&other) ||
                     (IsPicture(other) && other.IsVisible())) &&
                    bounds.top >= box.top && bounds.top < paper.bottom)
                    band_bottom = std::min(band_bottom, bounds.top);
                else if (&other != &widget && dynamic_cast<const ovra::AGuiTextControl*>(&other) &&
                         other.IsVisible() && bounds.bottom <= box.top)
                    band_top = std::max(band_top, bounds.bottom);
            });
            const std::string name = shipped.name + page;
            const std::optional<ovra::core::rect> ink = DrawnInk(text->GetLabel());
            ASSERT_TRUE(ink) << name << ": its text draws nothing";
            EXPECT_TRUE(Encloses(inside, *ink))
                << name << ": text " << Describe(*ink) << " outside " << Describe(inside);
            EXPECT_LE(std::fabs((ink->left + ink->right) - (paper.left + paper.right)) / 2,
                      across_slack)
                << name << ": text " << Describe(*ink) << " off the middle of " << Describe(paper);
            EXPECT_LE(std::fabs((ink->top + ink->bottom) - (band_top + band_bottom)) / 2,
                      down_slack)
                << name << ": text " << Describe(*ink) << " off the middle of the band "
                << band_top << " - " << band_bottom;
        });
    }
}

// A click on the word on a button is a click on the button: wherever a label lies over a
// button, the button takes the press.
TEST_F(ShippedDialogsLayout, AWordOverAButtonLeavesTheButtonItsClicks)
{
    constexpr float step = 2.0f;
    for (const ShippedDialog& shipped : Dialogs()) {
        std::vector<ovra::AWidget*> buttons;
        std::vector<const ovra::AGuiTextControl*> texts;
        ForEachWidget(*shipped.dialog, "", [&](ovra::AWidget& widget, const std::string&) {
            if (dynamic_cast<const ovra::AGuiBaseButton*>(&widget))
                buttons.push_back(&widget);
            else if (const auto* text = dynamic_cast<const ovra::AGuiTextControl*>(&widget))
                texts.push_back(text);
        });
        for (const ovra::AGuiTextControl* text : texts) {
            const ovra::core::rect bounds = text->GetBounds();
            std::set<const ovra::AWidget*> robbed;
            for (float y = bounds.top + step / 2; y < bounds.bottom; y += step)
                for (float x = bounds.left + step / 2; x < bounds.right; x += step) {
                    const ovra::core::point p{x, y};
                    const auto under = std::find_if(buttons.begin(), buttons.end(),
                                                    [&](ovra::AWidget* b) { return b->HitTest(p); });
                    if (under == buttons.end())
                        continue;
                    const ovra::AWidget* taker = TakerAt(*shipped.dialog, p);
                    if (taker != *under && dynamic_cast<const ovra::AGuiTextControl*>(taker))
                        robbed.insert(*under);
                }
            for (const ovra::AWidget* button : robbed)
                ADD_FAILURE() << shipped.name << ": " << text->GetId() << " takes the clicks of "
                              << button->GetId();
        }
    }
}

} // namespace
