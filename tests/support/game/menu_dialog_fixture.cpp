/*
 * Prepares the panel fixture for menu dialogs: four 16 x 16 colour sprites, button, glyph, check
 * box and track bar kinds from inline XML, and five strings in the test font's style. Frame is the
 * only thing that moves time. Click, Type and PressKey change the fake input and then call Frame,
 * so each input takes at least one frame. The widget sees the input before the input's frame is
 * advanced.
 */
#include "game/menu_dialog_fixture.h"

#include "core/strings.h"
#include "gui/controls/label_control.h"
#include "objects/locale.h"
#include "test_font_locale.h"

#include <utility>
#include <vector>

void MenuDialogTest::SetUp()
{
    PanelSceneTest::SetUp();
    for (const auto& [name, rgb] : std::vector<std::pair<std::string, uint32_t>>{
             {"red", kRed}, {"green", kGreen}, {"grey", kGrey}, {"gold", kGold}})
        AddSolidSprite(name, 16, 16, rgb);
    // The item button is a radio button whose grey glyph turns gold when pressed, with its caption
    // offset by 4, 2.
    LoadKinds(R"(
      <Buttons><Button kind="plain" width="24" height="24"/>
        <Button kind="item" width="100" height="24" mode="RADIO">
          <Glyph><Sprite normal="grey" pressed="gold"/></Glyph><Caption offset="4, 2"/></Button></Buttons>
      <Glyphs><Glyph kind="item"><Sprite normal="grey"/></Glyph></Glyphs>
      <CheckBoxes><CheckBox kind="box"><Box sprite="grey"/><Check sprite="gold"/></CheckBox></CheckBoxes>
      <TrackBars><TrackBar kind="volume" width="100" height="16">
        <Back sprite="grey"/><ThumbGlyph width="8" height="16"><Sprite normal="gold"/></ThumbGlyph></TrackBar></TrackBars>)");
    for (const auto& [alias, text] : std::vector<std::pair<std::string, std::string>>{
             {"welcome", "Hello %s"}, {"version", "v%s"}, {"score", "%d"}, {"name", "%s"},
             {"default_name", "Player"}})
        font_locale->locale().AddString(
            ovra::SLabelText{alias, text, ovra::test::TestFontLocale::FontStyle()});
}

void MenuDialogTest::Frame(ovra::AWidgetContainer& widget, float dt)
{
    // Rounds to whole milliseconds: the default 0.05 s adds 50, and 0.0334 s adds 33.
    time_ms += static_cast<int>(dt * 1000.0f + 0.5f);
    loop.SetTime(time_ms);
    loop.SetDeltaTime(dt);
    loop.NextFrame();
    widget.ProcessInput(dt);
    widget.IUpdatableUpdate(dt);
    // Called last, so the widget handles the input that was set before this Frame.
    input->NextFrame();
}

void MenuDialogTest::Click(ovra::AWidgetContainer& widget, int x, int y)
{
    input->MoveTo(x, y);
    // The press and the release sit in separate frames, so the widget sees the button down and
    // then up.
    input->SetButton(0, true);
    Frame(widget);
    input->SetButton(0, false);
    Frame(widget);
}

void MenuDialogTest::Type(ovra::AWidgetContainer& widget, const std::string& text)
{
    for (size_t at = 0; at < text.size();) {
        // Moves over one whole UTF-8 sequence at a time: "é" is two bytes, is decoded to 233 and
        // is pushed as one character, followed by one frame.
        const uint32_t length = ovra::core::utf8_sequence_length(static_cast<uint8_t>(text[at]));
        input->keyboard.chars.push_back(static_cast<int>(
            ovra::core::utf8_decode(text.data() + at, text.data() + text.size())));
        at += length;
        Frame(widget);
    }
}

void MenuDialogTest::PressKey(ovra::AWidgetContainer& widget, int key)
{
    input->SetKey(key, true);
    Frame(widget);
    input->SetKey(key, false);
    Frame(widget);
}

std::string MenuDialogTest::LabelText(const ovra::AWidgetContainer& container,
                                      const std::string& id)
{
    // The child found by id is dereferenced without a check, so the id must name a label of the
    // container.
    ovra::CLabel& label = container.GetChild<ovra::CGuiLabel>(id)->GetLabel();
    label.UpdateBounds();
    return label.GetFormattedText();
}
