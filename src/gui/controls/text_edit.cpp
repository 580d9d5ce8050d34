/*
 * Single-line text entry: typed characters are filtered by class, length and the label font's
 * glyphs, then appended as UTF-8; Enter commits, Escape goes back to the last committed text,
 * Backspace removes the last character. Every change sets _dirty, and Update turns the text into
 * what is shown (stars for a password, bars doubled otherwise), moves the caret after it and
 * blinks the caret while focused. The receiver hears of changes, rejected characters and finished
 * edits.
 */
#include "gui/controls/text_edit.h"

#include "core/accessors.h"
#include "core/strings.h"
#include "engine/locale.h"
#include "objects/label.h"
#include "resources/font_glyph_table.h"
#include "xml/xml_node.h"

#include <cctype>

namespace ovra {
namespace {

// Character codes OnChar handles before any filtering.
constexpr uint32_t kBackspace = 8;
constexpr uint32_t kEnter = 13;
constexpr uint32_t kEscape = 27;
// The label's line-break mark; typed it would break the line, so it is refused.
constexpr uint32_t kBar = '|';

constexpr int32_t kAlignCenter = 2;
constexpr int32_t kAlignRight = 3;
constexpr int32_t kAlignBottom = 4;

// The caret is hidden for the first part of each blink period and shown for the rest.
constexpr float kBlinkPeriod = 0.6f;
// Example: 0.2 into a period the caret is hidden, at 0.45 it shows.
constexpr float kBlinkHidden = 0.3f;

// The text as the label must receive it to show it unchanged: every bar doubled.
std::string escape_bars(const std::string& text)
{
    // Example: "a|b" becomes "a||b".
    std::string escaped;
    for (char c : text) {
        escaped += c;
        if (c == '|')
            escaped += c;
    }
    return escaped;
}

STextStyle style_of(const std::string& alias)
{
    // A default style when the locale service is down.
    return engine::locale.IsValid() ? engine::locale->GetStyle(alias) : STextStyle{};
}

} // namespace

// The label's anchor follows the style's alignment inside the control rect. Example: x 100, width
// 80 and centred horizontally give an anchor at 140.
CGuiTextEdit::CGuiTextEdit(const CXmlNode& node, IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, KEYBOARD_FOCUSABLE, MOUSE_TAKES)
{
    const STextStyle style = style_of(node.GetString("style"));
    float x = _position.x;
    if (style._h_align == kAlignCenter)
        x += _size.x / 2;
    else if (style._h_align == kAlignRight)
        x += _size.x;
    float y = _position.y;
    if (style._v_align == kAlignCenter)
        y += _size.y / 2;
    else if (style._v_align == kAlignBottom)
        y += _size.y;
    _label = std::make_unique<CLabel>(SLabelText{"", "%s", style}, x, y);
    _label->SetParam(_text);

    // The caret keeps the text style but with its own alignment, vertically centred on the point
    // PlaceCaret gives it.
    STextStyle caret_style = style;
    caret_style._h_align = 0;
    caret_style._v_align = kAlignCenter;
    std::string caret = node.GetString("cursor", "_");
    // A lone bar would be read as the line-break mark, so it is doubled to draw one bar.
    if (caret == "|")
        caret = "||";
    _cursor_label = std::make_unique<CLabel>(SLabelText{"", caret, caret_style}, 0.0f, 0.0f);
    PlaceCaret();

    // Defaults: 100 characters, every class allowed, no password.
    _max_length = node.GetInt("max_length", 100);
    _letters = node.GetBool("letters", true);
    _digits = node.GetBool("digits", true);
    _punctuation = node.GetBool("punctuation", true);
    _others = node.GetBool("others", true);
    _password = node.GetBool("password", false);
}

CGuiTextEdit::~CGuiTextEdit() = default;

// Also becomes the committed text that Escape returns to; SetEditedText changes only the working
// text.
void CGuiTextEdit::SetText(const std::string& text)
{
    _text = text;
    _committed = text;
    _dirty = true;
}

void CGuiTextEdit::SetEditedText(const std::string& text)
{
    _text = text;
    _dirty = true;
}

void CGuiTextEdit::OnChar(uint32_t character)
{
    // Characters queued behind an Enter or Escape of the same frame no longer edit.
    if (!_focused)
        return;
    IGuiEventReceiver* const receiver = _receiver;
    switch (character) {
    case kEnter:
        // Enter commits, drops focus, then reports the edit finished.
        _committed = _text;
        _dirty = true;
        KillFocus();
        if (receiver)
            receiver->OnEditFinished(this);
        return;
    case kEscape:
        // Escape restores the committed text and reports a change even when the text was not
        // altered, then the finish.
        _text = _committed;
        _dirty = true;
        if (receiver) {
            receiver->OnEditChanged(this);
            receiver->OnEditFinished(this);
        }
        KillFocus();
        return;
    case kBackspace:
        // Backspace removes one whole UTF-8 character; on empty text nothing happens and nothing
        // is reported.
        if (_text.empty())
            return;
        core::utf8_pop_back(_text);
        _dirty = true;
        if (receiver)
            receiver->OnEditChanged(this);
        return;
    default:
        break;
    }
    // Other control codes are dropped silently.
    if (character < 32)
        return;
    // Counted in characters, not bytes; at the limit the character is dropped without a rejection
    // event, and a limit of 0 or less allows none.
    if (static_cast<int64_t>(core::utf8_length(_text)) >= _max_length)
        return;
    if (!MayType(character)) {
        if (receiver)
            receiver->OnEditRejected(this);
        return;
    }
    Append(character);
}

// Refuses the bar, then picks the class rule in order: any code above 127 or a letter uses
// _letters, then digits, then punctuation, and all else (such as a space) _others. Example: '5'
// needs _digits, '!' needs _punctuation.
bool CGuiTextEdit::MayType(uint32_t character) const
{
    if (character == kBar)
        return false;
    const int c = static_cast<int>(character);
    bool allowed = _others;
    if (character > 127 || std::isalpha(c))
        allowed = _letters;
    else if (std::isdigit(c))
        allowed = _digits;
    else if (std::ispunct(c))
        allowed = _punctuation;
    if (!allowed)
        return false;
    // The label's font must be able to draw it.
    return engine::locale.IsValid() &&
           engine::locale->GetFont(_label->GetLabelText()._style._font).HasGlyph(character);
}

void CGuiTextEdit::Append(uint32_t character)
{
    core::utf8_append(_text, character);
    _dirty = true;
    if (_receiver)
        _receiver->OnEditChanged(this);
}

void CGuiTextEdit::OnLeftUp()
{
    if (_hovered && _receiver)
        _receiver->OnControlClick(this);
}

// _blink wraps within the period, so the caret is shown only while focused and past the hidden
// part.
bool CGuiTextEdit::Update(float dt)
{
    _blink += dt;
    if (_blink >= kBlinkPeriod)
        _blink -= kBlinkPeriod;
    _caret_visible = _focused && _blink > kBlinkHidden;
    if (_dirty) {
        // A password shows one star per character, so a multi-byte character gives one star; the
        // caret is placed once per batch of changes.
        _display = _password ? std::string(core::utf8_length(_text), '*') : escape_bars(_text);
        _label->SetParam(_display);
        _label->UpdateBounds();
        PlaceCaret();
        _dirty = false;
    }
    _label->Update(dt);
    _cursor_label->Update(dt);
    return true;
}

void CGuiTextEdit::PlaceCaret()
{
    // The caret sits at the text's right edge, at its vertical middle, so it follows the end of
    // the text.
    _label->UpdateBounds();
    const core::rect& bounds = _label->GetBounds();
    _cursor_label->SetPosition(bounds.right, bounds.top + bounds.GetHeight() / 2);
}

void CGuiTextEdit::Render()
{
    if (_label->IsVisible())
        _label->Render();
    if (_caret_visible && _cursor_label->IsVisible())
        _cursor_label->Render();
}

bool CGuiTextEdit::IsPointInside(float x, float y)
{
    // Either the text or the control rect counts, so a rect wider than the text still takes
    // clicks.
    return _label->HitTest(x, y, 0) || CGuiControl::IsPointInside(x, y);
}

bool CGuiTextEdit::OnMove(float* x, float* y)
{
    // Deltas from the old position, which _position still holds here.
    const float dx = *x - _position.x;
    const float dy = *y - _position.y;
    _label->MoveBy(dx, dy);
    _cursor_label->MoveBy(dx, dy);
    return true;
}

std::string CGuiTextEdit::GetDebugInfo(const CXmlNode& node) const
{
    return Describe("textedit", node, "style");
}

core::rect CGuiTextEdit::GetBounds() const
{
    // A control with no size uses the text's bounds.
    if (_size.x == 0.0f && _size.y == 0.0f)
        return _label->GetBounds();
    return CGuiControl::GetBounds();
}

} // namespace ovra
