/*
 * Implements a button drawn only from sprites, one per button state. A kind description, found
 * from the XML node or passed in, is turned by ApplyKind into normal, hover, pressed, disabled and
 * focus sprites. SetVisualState then picks the current sprite, and Update, Render, SetColor and
 * hit testing all act on it. While the glyph has focus, the focus sprite is updated and drawn on
 * top of the current one.
 */
#include "gui/controls/glyph.h"

#include "core/accessors.h"
#include "gui/controls/control_kinds.h"
#include "gui/controls/control_parts.h"
#include "resources/texture_cache.h"

#include <boost/make_shared.hpp>

namespace ovra {

using gui_impl::make_sprite;

CGuiGlyph::CGuiGlyph(const CXmlNode& node, IGuiEventReceiver* receiver)
    : AGuiBaseButton(node, receiver)
{
    const SGuiGlyphDesc desc = FindGlyphKind(node);
    ApplyKind(&desc);
}

CGuiGlyph::CGuiGlyph(const SGuiGlyphDesc& desc, float x, float y, IGuiEventReceiver* receiver,
                     float width, float height)
    : CGuiGlyph(&desc, x, y, receiver, width, height)
{
}

CGuiGlyph::CGuiGlyph(const SGuiGlyphDesc* desc, float x, float y, IGuiEventReceiver* receiver,
                     float width, float height)
    : AGuiBaseButton(x, y, receiver)
{
    // The size is set before ApplyKind so that the sprites are made at this width and height.
    SetSize(width, height);
    ApplyKind(desc);
}

bool CGuiGlyph::ApplyKind(const SGuiGlyphDesc* desc)
{
    // If the base button rejects the description, it stops here and no sprite is set.
    if (!AGuiBaseButton::ApplyKind(desc))
        return false;
    const auto sprite = [this](const std::string& alias) {
        return make_sprite(alias, _position.x, _position.y, _size.x, _size.y);
    };
    _normal = sprite(desc->_normal_sprite);
    // A missing disabled sprite stays null here; SetVisualState makes a gray copy of the normal
    // sprite the first time it is needed.
    if (!desc->_disabled_sprite.empty())
        _disabled = sprite(desc->_disabled_sprite);
    // Hover and pressed share the normal sprite object when they have no alias of their own, so
    // animation and color set in one of those states show in the others.
    _hover = desc->_hover_sprite.empty() ? _normal : sprite(desc->_hover_sprite);
    _pressed = desc->_pressed_sprite.empty() ? _normal : sprite(desc->_pressed_sprite);
    if (!desc->_focus_sprite.empty())
        _focus = sprite(desc->_focus_sprite);
    // Picks the starting sprite for the current enabled state.
    SetState(_enabled ? BUTTON_NORMAL : BUTTON_DISABLED);
    return true;
}

const boost::shared_ptr<CSprite>& CGuiGlyph::StateSprite(int32_t state) const
{
    switch (state) {
    case BUTTON_HOVER:
        return _hover;
    case BUTTON_PRESSED:
        return _pressed;
    case BUTTON_DISABLED:
        return _disabled;
    default:
        return _normal;
    }
}

void CGuiGlyph::SetVisualState(int32_t state)
{
    // The gray copy is made only once, on the first switch to disabled, and only when a normal
    // sprite exists. Without a texture cache the copy keeps the normal texture.
    if (state == BUTTON_DISABLED && !_disabled && _normal) {
        // Made once: the normal picture in gray.
        _disabled = boost::make_shared<CSprite>(*_normal);
        if (resources::texture_cache.IsValid())
            _disabled->SetTexture(resources::texture_cache->GetGrayTexture(_normal->GetTexture()));
    }
    _current = StateSprite(state);
    // An animated sprite restarts its animation each time its state is entered.
    if (_current && _current->GetAnimation())
        _current->StartAnimation();
}

void CGuiGlyph::SetColor(uint32_t argb)
{
    if (_current)
        _current->SetColor(argb);
}

uint32_t CGuiGlyph::GetStateColor(int32_t state) const
{
    const boost::shared_ptr<CSprite>& sprite =
        state == BUTTON_DISABLED && !_disabled ? _normal : StateSprite(state);
    return sprite ? sprite->GetColor() : 0xFFFFFFFFu;
}

bool CGuiGlyph::IsPointInside(float x, float y)
{
    // Hit testing goes to the current sprite only, with the control's mouse transparency
    // threshold; with no current sprite nothing is inside.
    return _current && _current->HitTest(x, y, _mouse_transparency);
}

bool CGuiGlyph::OnMove(float* x, float* y)
{
    // Every state sprite is moved, not just the current one, so a later state change shows the
    // glyph in the new place. Shared hover and pressed sprites are simply set to the same spot
    // again.
    for (const auto* sprite : {&_normal, &_disabled, &_pressed, &_hover, &_focus})
        if (*sprite)
            (*sprite)->SetPosition(*x, *y);
    return true;
}

bool CGuiGlyph::Update(float dt)
{
    if (_current)
        _current->Update(dt);
    if (_focused && _focus)
        _focus->Update(dt);
    return true;
}

void CGuiGlyph::Render()
{
    if (_current)
        _current->Render();
    if (_focused && _focus)
        _focus->Render();
}

std::string CGuiGlyph::GetDebugInfo(const CXmlNode& node) const
{
    return Describe("glyph", node, "kind");
}

} // namespace ovra
