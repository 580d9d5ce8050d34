/*
 * Draws a button built from a kind record: an optional panel, an optional glyph and up to two
 * captions, each placed at the button's position plus an offset. Each visual state has a colour in
 * per-state tables for the first caption, the second caption and the glyph. SetVisualState either
 * applies the new colours at once or, when the kind asks for colour steps, records the starting
 * colours and lets Update fade the first caption and the glyph over that many calls. The second
 * caption never fades. Moves, updates and rendering are passed to every part that exists.
 */
#include "gui/controls/button.h"

#include "core/color.h"
#include "gui/controls/control_kinds.h"
#include "gui/controls/control_parts.h"
#include "xml/label_desc_parser.h"
#include "xml/xml_node.h"

#include <algorithm>

namespace ovra {
namespace {

// The colour tables have a place for each visual state; anything else reads the normal one.
size_t state_index(int32_t state)
{
    return state >= BUTTON_NORMAL && state <= BUTTON_DISABLED ? static_cast<size_t>(state) : 0;
}

// The colour `steps - left` steps of `steps` on the way from one colour to another, each
// channel truncated.
uint32_t fade_color(uint32_t from, uint32_t to, int32_t left, int32_t steps)
{
    const auto channel = [&](uint32_t (*part)(uint32_t)) {
        // Each channel is scaled to 0..1 and moved part of the way: with 4 steps and 2 left, a red
        // channel going from 0 to 255 reaches 0.5, which becomes 127.
        const float a = static_cast<float>(part(from)) / 255.0f;
        const float b = static_cast<float>(part(to)) / 255.0f;
        const float value = std::clamp(
            a + (b - a) / static_cast<float>(steps) * static_cast<float>(steps - left), 0.0f,
            1.0f);
        return static_cast<uint32_t>(value * 255.0f);
    };
    return core::make_argb(channel(core::argb_alpha), channel(core::argb_red),
                           channel(core::argb_green), channel(core::argb_blue));
}

} // namespace

// A caption as the kind, or the node's "Caption" element over it, describes it.
struct CGuiButton::SCaptionLook {
    // Hover and pressed colours of 0 mean the caption's own colour, through MakeCaption.
    LabelDesc text;
    core::point offset;
    uint32_t hover = 0;
    uint32_t pressed = 0;
    uint32_t disabled = CAPTION_DISABLED_COLOR;
};

CGuiButton::CGuiButton(const CXmlNode& node, IGuiEventReceiver* receiver)
    : AGuiBaseButton(node, receiver)
{
    // An inline kind was read from this very node, so reading its caption again over the
    // kind changes nothing.
    const SGuiButtonDesc desc = FindButtonKind(node);
    ApplyKind(&desc, node);
}

CGuiButton::CGuiButton(const std::string& text, const SGuiButtonDesc& desc, float x, float y,
                       IGuiEventReceiver* receiver)
    : AGuiBaseButton(x, y, receiver)
{
    // No node is given, so the caption comes only from the kind; a non-empty text then replaces
    // its words.
    ApplyKind(&desc, CXmlNode());
    if (_caption && !text.empty())
        _caption->SetFreeText(text);
}

boost::shared_ptr<CLabel> CGuiButton::MakeCaption(const SCaptionLook& look, Colors& colors) const
{
    const auto label = gui_impl::make_label(look.text, _position.x + look.offset.x,
                                            _position.y + look.offset.y);
    // The label's own colour is the normal one; zero hover or pressed entries fall back to it, and
    // a zero disabled entry falls back to CAPTION_DISABLED_COLOR.
    const uint32_t own = label->GetLabelText()._style._color;
    colors = {own, look.hover ? look.hover : own, look.pressed ? look.pressed : own,
              look.disabled ? look.disabled : CAPTION_DISABLED_COLOR};
    return label;
}

bool CGuiButton::ApplyKind(const SGuiButtonDesc* desc, const CXmlNode& node)
{
    // When the base rejects the kind, nothing here is built and false is returned.
    if (!AGuiBaseButton::ApplyKind(desc))
        return false;
    const float left = _position.x, top = _position.y;
    if (desc->_has_panel)
        _panel = std::make_unique<CGuiPanel>(desc->_panel, left + desc->_panel_offset.x,
                                             top + desc->_panel_offset.y, _size.x, _size.y);
    if (desc->_has_glyph) {
        _glyph = boost::shared_ptr<CGuiGlyph>(
            new CGuiGlyph(desc->_glyph, left + desc->_glyph_offset.x,
                          top + desc->_glyph_offset.y, _receiver, _size.x, _size.y));
        // The glyph's own colour for each state becomes the target of that state's fade.
        for (int32_t state = BUTTON_NORMAL; state <= BUTTON_DISABLED; ++state)
            _glyph_colors[static_cast<size_t>(state)] = _glyph->GetStateColor(state);
    }

    // The first caption starts from the kind, if it has one. A Caption element on the node then
    // parses its label settings over it and keeps the kind's offset unless it gives one. A Color
    // child replaces all three state colours, and any it omits read 0 or the default disabled
    // colour rather than the kind's.
    SCaptionLook first;
    if (desc->_has_caption)
        first = {desc->_caption, desc->_caption_offset, desc->_caption_hover_color,
                 desc->_caption_pressed_color, desc->_caption_disabled_color};
    const CXmlNode element = node.IsValid() ? node.SelectNode("Caption") : CXmlNode();
    if (element.IsValid()) {
        ParseLabelDesc(first.text, element);
        first.offset = element.GetPoint("offset", first.offset);
        if (const CXmlNode color = element.SelectNode("Color"); color.IsValid()) {
            first.hover = color.GetHex("hover", 0);
            first.pressed = color.GetHex("pressed", 0);
            first.disabled = color.GetHex("disabled", CAPTION_DISABLED_COLOR);
        }
    }
    // A caption exists when either the kind or the node describes one.
    if (element.IsValid() || desc->_has_caption)
        _caption = MakeCaption(first, _caption_colors);
    // The second caption comes only from the kind; the node cannot change it.
    if (desc->_has_caption2)
        _caption2 = MakeCaption({desc->_caption2, desc->_caption2_offset,
                                 desc->_caption2_hover_color, desc->_caption2_pressed_color,
                                 desc->_caption2_disabled_color},
                                _caption2_colors);

    _color_ani_steps = desc->_color_ani_steps;
    // The starting look follows whether the control is enabled.
    SetState(_enabled ? BUTTON_NORMAL : BUTTON_DISABLED);
    return true;
}

void CGuiButton::SetVisualState(int32_t state)
{
    const size_t index = state_index(state);
    // One countdown serves both the caption and the glyph; either one that differs from its target
    // restarts it at _color_ani_steps.
    const bool fades = _color_ani_steps > 0;
    if (_caption) {
        // The start is taken even when this caption needs no fade, so that a fade the glyph
        // begins keeps the caption where it is.
        _caption_start_color = _caption->GetLabelText()._style._color;
        if (!fades)
            _caption->SetColor(_caption_colors[index]);
        else if (_caption_start_color != _caption_colors[index])
            _color_steps_left = _color_ani_steps;
    }
    if (_caption2)
        _caption2->SetColor(_caption2_colors[index]);
    if (_glyph) {
        const auto& before = _glyph->GetCurrentSprite();
        // Without a current sprite the fade starts from opaque white.
        _glyph_start_color = before ? before->GetColor() : 0xFFFFFFFFu;
        _glyph->SetState(state);
        if (!fades) {
            _glyph->SetColor(_glyph_colors[index]);
        } else if (_glyph_start_color != _glyph_colors[index]) {
            // The new state's sprite starts from the colour the old one had.
            _glyph->SetColor(_glyph_start_color);
            _color_steps_left = _color_ani_steps;
        }
    }
}

bool CGuiButton::Update(float dt)
{
    // Trace with 4 steps: the countdown starts at 4. The first two calls leave 3 and 2 and give
    // 1/4 and 2/4 of the way. The third leaves 1 and sets the targets, and a fourth leaves 0 and
    // sets them again before the fade stops.
    if (_color_steps_left != 0) {
        --_color_steps_left;
        const size_t index = state_index(_visual_state);
        const bool done = _color_steps_left <= 1;
        const auto step = [&](uint32_t from, uint32_t to) {
            return done ? to : fade_color(from, to, _color_steps_left, _color_ani_steps);
        };
        if (_caption)
            _caption->SetColor(step(_caption_start_color, _caption_colors[index]));
        if (_glyph)
            _glyph->SetColor(step(_glyph_start_color, _glyph_colors[index]));
    }
    if (_panel)
        _panel->Update(dt);
    if (_glyph)
        _glyph->Update(dt);
    // Both captions, when present, are updated after the glyph.
    for (const auto* caption : {&_caption, &_caption2})
        if (*caption)
            (*caption)->Update(dt);
    return true;
}

bool CGuiButton::IsPointInside(float x, float y)
{
    // With a glyph, hits follow its shape through ContainsPoint; otherwise the control's own test
    // applies.
    return _glyph ? _glyph->ContainsPoint(x, y) : AGuiBaseButton::IsPointInside(x, y);
}

bool CGuiButton::OnMove(float* x, float* y)
{
    // Parts are moved by the gap between the asked position and the current one, so they keep
    // their offsets.
    const core::point delta{*x - _position.x, *y - _position.y};
    if (_panel)
        _panel->MoveBy(delta);
    if (_glyph)
        _glyph->MoveBy(delta);
    for (const auto* caption : {&_caption, &_caption2})
        if (*caption)
            (*caption)->MoveBy(delta.x, delta.y);
    return true;
}

void CGuiButton::Render()
{
    // Drawing order puts the panel under the glyph and the captions on top, the captions going
    // through render_visible.
    if (_panel)
        _panel->Render();
    if (_glyph)
        _glyph->Render();
    gui_impl::render_visible(_caption);
    gui_impl::render_visible(_caption2);
}

std::string CGuiButton::GetDebugInfo(const CXmlNode& node) const
{
    // Debug text is the word glyph, plus the node's kind attribute when it has one.
    return Describe("glyph", node, "kind");
}

} // namespace ovra
