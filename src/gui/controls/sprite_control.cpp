/*
 * Backs controls drawn as one sprite: alpha, transparency, effects, hit tests, moves and drawing
 * all go to that sprite, and mouse presses become receiver notifications. The disabled look swaps
 * the sprite's texture for a grey copy from the texture cache and pauses a playing animation;
 * enabling puts the normal texture back and resumes it. FinishLook records the sprite's texture as
 * the normal one, so it belongs after any change of the sprite's texture or description, as in
 * SetSpriteDesc. Without a sprite most methods do nothing or return defaults.
 */
#include "gui/controls/sprite_control.h"

#include "core/accessors.h"
#include "effects/effect.h"
#include "gui/widget/cursor_point.h"
#include "objects/sprite.h"
#include "objects/sprite_video_animation.h"
#include "resources/texture_cache.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

#include <memory>

namespace ovra {

// Takes the mouse but no keyboard; the sprite comes later through TakeSprite.
AGuiSpriteControl::AGuiSpriteControl(const CXmlNode& node, IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, KEYBOARD_NONE, MOUSE_TAKES)
{
}

AGuiSpriteControl::~AGuiSpriteControl() = default;

// Builds a sprite playing the video at path, placed and sized by the control, turned by the node's
// angle (0 if absent).
boost::shared_ptr<CSprite> AGuiSpriteControl::MakeVideoSprite(const std::string& path,
                                                              const CXmlNode& node) const
{
    const float angle = node.GetFloat("angle", 0.0f);
    auto sprite =
        boost::make_shared<CSprite>(nullptr, std::make_unique<CSpriteVideoAnimation>(path),
                                    _position.x, _position.y, _size.x, _size.y, angle);
    // The picture's size is known only once the video showed its first picture.
    const core::rect& picture = sprite->GetTextureRect();
    // Each side not given takes the picture's. Example: control size 200 by 0 with a 320 by 240
    // picture gives a 200 by 240 sprite.
    if (_size.x <= 0 || _size.y <= 0) {
        const float width = _size.x > 0 ? _size.x : picture.GetWidth();
        const float height = _size.y > 0 ? _size.y : picture.GetHeight();
        sprite->SetScreenRect(
            core::rect(_position.x, _position.y, _position.x + width, _position.y + height), angle);
    }
    return sprite;
}

// The control's size follows the new sprite's.
void AGuiSpriteControl::TakeSprite(boost::shared_ptr<CSprite> sprite)
{
    _sprite = std::move(sprite);
    SetSize(_sprite->GetWidth(), _sprite->GetHeight());
}

// The grey copy belonged to the old texture, so it is dropped; a disabled control is greyed again
// with a new one.
void AGuiSpriteControl::FinishLook()
{
    _normal_texture = _sprite ? _sprite->GetTexture() : nullptr;
    _gray_texture = nullptr;
    if (!_enabled)
        SetGrayLook();
}

void AGuiSpriteControl::SetSpriteDesc(const SSpriteDesc& desc)
{
    if (!_sprite)
        return;
    // The normal look is restored first so the new description lands on an unpaused sprite;
    // FinishLook then records its texture and greys it again if disabled.
    if (_gray)
        SetNormalLook();
    _sprite->SetDescription(desc);
    FinishLook();
}

void AGuiSpriteControl::PlayAnimation() { ChangeAnimation(&CSprite::StartAnimation); }

void AGuiSpriteControl::StopAnimation() { ChangeAnimation(&CSprite::StopAnimation); }

void AGuiSpriteControl::ChangeAnimation(void (CSprite::*change)())
{
    if (!_sprite)
        return;
    // The grey look pauses the animation: a disabled control's animation changes paused.
    if (!_enabled)
        SetNormalLook();
    ((*_sprite).*change)();
    // Greying again pauses the animation if the change left it playing.
    if (!_enabled)
        SetGrayLook();
}

void AGuiSpriteControl::SetAlpha(uint8_t alpha)
{
    if (_sprite)
        _sprite->SetAlpha(alpha);
}

uint8_t AGuiSpriteControl::GetAlpha()
{
    // Reads the alpha of vertex 0; 0 without a sprite.
    return _sprite ? static_cast<uint8_t>(_sprite->GetVertexAlpha(0)) : 0;
}

void AGuiSpriteControl::SetTransparency(float transparency)
{
    if (_sprite)
        _sprite->SetTransparency(transparency);
}

// The normal texture is always put back, but the animation is resumed only when coming from the
// grey look.
void AGuiSpriteControl::SetNormalLook()
{
    if (!_sprite)
        return;
    _sprite->SetTexture(_normal_texture);
    // A texture made at run time (a video's) changes: its grey copy is made again next time.
    if (_normal_texture && _normal_texture->GetName().empty())
        _gray_texture = nullptr;
    if (!_gray)
        return;
    if (AAnimation<CSprite>* animation = _sprite->GetAnimation();
        animation && animation->IsPlaying())
        animation->Pause(false);
    _gray = false;
}

// The grey copy is requested once and kept until FinishLook or SetNormalLook drops it.
void AGuiSpriteControl::SetGrayLook()
{
    if (!_sprite)
        return;
    if (!_gray_texture && resources::texture_cache.IsValid())
        _gray_texture = resources::texture_cache->GetGrayTexture(_normal_texture);
    // Without a grey copy the colours stay rather than the picture going.
    if (_gray_texture)
        _sprite->SetTexture(_gray_texture);
    if (AAnimation<CSprite>* animation = _sprite->GetAnimation();
        animation && animation->IsPlaying())
        animation->Pause(true);
    // Marked grey even without a grey copy, so SetNormalLook still resumes the paused animation.
    _gray = true;
}

void AGuiSpriteControl::AddEffect(const boost::shared_ptr<AEffect>& effect)
{
    if (_sprite)
        _sprite->AddEffect(effect);
}

bool AGuiSpriteControl::IsBusy() { return _sprite && _sprite->IsBusy(); }

bool AGuiSpriteControl::HasEffects() const { return _sprite && _sprite->GetEffectCount() > 0; }

bool AGuiSpriteControl::OnMove(float* x, float* y)
{
    // The sprite goes straight to the new position, not moved by a delta.
    if (_sprite)
        _sprite->SetPosition(*x, *y);
    return true;
}

bool AGuiSpriteControl::IsPointInside(float x, float y)
{
    // Without a sprite no point is inside.
    return _sprite && _sprite->HitTest(x, y, _mouse_transparency);
}

void AGuiSpriteControl::OnEnable() { SetNormalLook(); }

void AGuiSpriteControl::OnDisable() { SetGrayLook(); }

bool AGuiSpriteControl::IsCursorOver()
{
    // False while there is no mouse service.
    return kernel::mouse.IsValid() && ContainsPoint(gui_impl::cursor_point());
}

void AGuiSpriteControl::OnLeftDown()
{
    if (_receiver)
        _receiver->OnControlPress(this);
}

// A release is always reported, a click only if the cursor is still over the control, so pressing
// and dragging off gives a release without a click.
void AGuiSpriteControl::OnLeftUp()
{
    if (!_receiver)
        return;
    _receiver->OnControlRelease(this);
    if (IsCursorOver())
        _receiver->OnControlClick(this);
}

void AGuiSpriteControl::OnRightDown() { NotifyButtonDown(1); }

void AGuiSpriteControl::OnRightUp()
{
    NotifyButtonUp(1);
    if (_receiver && IsCursorOver())
        _receiver->OnControlButtonClick(this, 1);
}

// Reports false while there is no sprite to update.
bool AGuiSpriteControl::Update(float dt)
{
    if (!_sprite)
        return false;
    _sprite->Update(dt);
    return true;
}

void AGuiSpriteControl::Render()
{
    if (_sprite && _sprite->IsVisible())
        _sprite->Render();
}

core::rect AGuiSpriteControl::GetBounds() const
{
    return _sprite ? _sprite->GetBounds() : CGuiControl::GetBounds();
}

} // namespace ovra
