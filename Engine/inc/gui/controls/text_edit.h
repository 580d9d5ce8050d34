#pragma once

#include "engine/controls.h"
#include "gui/controls/control.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ovra {

class CLabel;

// "EDIT": a one-line UTF-8 text entry. While it has the focus it appends typed characters,
// Backspace (8) deletes the last character, Enter (13) commits and Escape (27) reverts to the
// last committed text; both end the editing. Letters (with every code above 127), digits,
// punctuation and the other characters can each be refused ("letters", "digits",
// "punctuation", "others", default true); "max_length" (default 100) counts characters, not
// bytes; "password" shows one star per character. The text is drawn in the locale's "style"
// with a blinking "cursor" (default "_") after it.
class CGuiTextEdit : public CGuiControl, public GuiControlCreator<CGuiTextEdit> {
public:
    CGuiTextEdit(const CXmlNode& node, IGuiEventReceiver* receiver);
    ~CGuiTextEdit() override;

    // Sets both the edited and the committed text; no event.
    void SetText(const std::string& text);
    // Sets the edited text only (Escape goes back to the committed one); no event.
    void SetEditedText(const std::string& text);
    const std::string& GetText() const { return _text; }
    const std::string& GetCommittedText() const { return _committed; }
    // What the label shows: the text with its bars doubled, or the stars.
    const std::string& GetDisplayedText() const { return _display; }
    bool IsCaretVisible() const { return _caret_visible; }

    bool OnMove(float* x, float* y) override;
    bool IsPointInside(float x, float y) override;
    void OnChar(uint32_t character) override;
    void OnLeftUp() override;
    bool Update(float dt) override;
    void Render() override;
    std::string GetDebugInfo(const CXmlNode& node) const override;
    core::rect GetBounds() const override;

private:
    void Append(uint32_t character);
    bool MayType(uint32_t character) const;
    void PlaceCaret();

    std::unique_ptr<CLabel> _label;
    std::unique_ptr<CLabel> _cursor_label;
    std::string _text;
    std::string _committed;
    std::string _display;
    int32_t _max_length = 100;
    bool _letters = true;
    bool _digits = true;
    bool _punctuation = true;
    bool _others = true;
    bool _password = false;
    float _blink = 0.0f;
    bool _caret_visible = false;
    bool _dirty = false;
};

} // namespace ovra
