/*
 * Builds the trophy's four pictures from the "Sprites" node, won and not won, each with its own
 * highlight, and points _sprite and _hover_sprite at whichever pair is current. SetEnabled(false)
 * starts the appear show: an emitter and a sound start, the not-won picture fades out, and a timer
 * holds back the won picture. Update then drives the show, fading the won picture in when the
 * timer runs out and ending the show once no emitter is left. While the show runs, Render draws
 * the two main pictures and the emitter instead of the current pair, and mouse enter and leave are
 * ignored.
 */
#include "Scenes/Trophies/gui_trophy.h"

#include "fade_effects.h"
#include "linear_effects.h"
#include "running_effects.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "engine/media.h"
#include "engine/particles.h"
#include "engine/values.h"
#include "objects/emitter.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

namespace {

// Transparency 0 draws a picture fully and 1 hides it; the fades below run between these two ends.
constexpr float opaque_transparency = 0.0f;
constexpr float invisible = 1.0f;
// The alpha a highlight's pixel needs for the mouse to be over the trophy.
constexpr int hit_alpha = 2;
// Side of the square GetBounds reports when there is no won picture.
constexpr float no_picture_size = 10.0f;

// An empty pointer when the sprite cache is unavailable, which is why every method here checks
// each picture before using it.
boost::shared_ptr<ovra::CSprite> make_trophy_sprite(const std::string& alias, float x, float y)
{
    if (!ovra::resources::sprite_cache.IsValid())
        return {};
    return boost::make_shared<ovra::CSprite>(ovra::resources::sprite_cache->GetSprite(alias), x,
                                             y);
}

// The picture stops whatever it was doing and shows at the given transparency.
void settle(ovra::CSprite* sprite, float transparency)
{
    if (!sprite)
        return;
    sprite->RemoveAllEffects();
    sprite->SetTransparency(transparency);
}

// Fades the picture between two transparencies, or sets the end at once for no time.
void fade(ovra::CSprite& sprite, float from, float to, float seconds)
{
    sprite.RemoveAllEffects();
    if (seconds > 0.0f)
        sprite.AddEffect(boost::make_shared<CTransparencyEffect>(seconds, from, to, true, true));
    else
        sprite.SetTransparency(to);
}

// True only when a values store exists and holds "use_cheats" with a non-zero integer.
bool cheats_on()
{
    if (!ovra::engine::values.IsValid())
        return false;
    const ovra::CGameValue* cheats = ovra::engine::values->FindValue("use_cheats");
    return cheats && cheats->_value.ToInt() != 0;
}

} // namespace

// Missing "hint_offset" and "offset" default to an empty point, and missing times default to 0, so
// each fade sets its end at once.
CGuiTrophy::CGuiTrophy(const ovra::CXmlNode& node, ovra::IGuiEventReceiver* receiver)
    : CGuiControl(node, receiver, ovra::KEYBOARD_NONE, 1)
{
    _hint_offset = node.GetPoint("hint_offset", {});
    const ovra::CXmlNode sprites = node.SelectNode("Sprites");
    const float x = _position.x, y = _position.y;
    _enabled_sprite = make_trophy_sprite(sprites.GetString("enabled"), x, y);
    _disabled_sprite = make_trophy_sprite(sprites.GetString("disabled"), x, y);
    _hover_enabled_sprite = make_trophy_sprite(sprites.GetString("hover_enabled"), x, y);
    _hover_disabled_sprite = make_trophy_sprite(sprites.GetString("hover_disabled"), x, y);
    // The highlights start hidden, so only the picture shows until the mouse enters.
    for (const auto& highlight : {_hover_enabled_sprite, _hover_disabled_sprite})
        if (highlight)
            highlight->SetTransparency(invisible);
    // Every trophy starts as not won; the room switches it with SetEnabled.
    _sprite = _disabled_sprite;
    _hover_sprite = _hover_disabled_sprite;

    const ovra::CXmlNode appear = node.SelectNode("Appear");
    _appear_emitter_name = appear.GetString("emitter");
    _appear_sound = appear.GetString("sound");
    _appear_offset = appear.GetPoint("offset", {});
    _disabled_disappear_time = appear.GetFloat("disabled_disappear_time", 0.0f);
    _enabled_delay = appear.GetFloat("enabled_delay", 0.0f);
    _enabled_appear_time = appear.GetFloat("enabled_appear_time", 0.0f);
}

CGuiTrophy::~CGuiTrophy() = default;

// An already won trophy returns at once unless its show runs; then at_once stops the show, and
// otherwise the show plays again with a new emitter. StopAppear leaves _appearing set, but with no
// emitter left the next Update ends the show.
void CGuiTrophy::SetEnabled(bool at_once)
{
    if (_enabled && !_appearing)
        return;
    if (_appearing && at_once) {
        StopAppear();
        return;
    }
    if (!at_once) {
        if (!_appear_emitter_name.empty() && ovra::engine::particles.IsValid())
            _appear_emitter = ovra::engine::particles->CreateEmitter(
                _appear_emitter_name, _position.x + _appear_offset.x,
                _position.y + _appear_offset.y, true);
        if (!_appear_sound.empty() && ovra::engine::media.IsValid())
            ovra::engine::media->QueueSound(_appear_sound);
        if (_disabled_sprite)
            fade(*_disabled_sprite, opaque_transparency, invisible, _disabled_disappear_time);
        // Delay in milliseconds, kept at 0 or above: 1.5 s gives 1500, and a negative delay gives
        // 0.
        _enabled_timer.Start(
            static_cast<uint32_t>(std::max(0, ovra::core::saturate_to_int(_enabled_delay * 1000.0f))));
        // The won picture stays hidden until ShowEnabledPicture fades it in.
        settle(_enabled_sprite.get(), invisible);
        _appearing = true;
    } else {
        settle(_enabled_sprite.get(), opaque_transparency);
    }
    // Both paths switch to the won pair and hide its highlight, so a highlight shown before the
    // switch does not carry over.
    _sprite = _enabled_sprite;
    _hover_sprite = _hover_enabled_sprite;
    settle(_hover_sprite.get(), invisible);
    _enabled = true;
}

void CGuiTrophy::SetDisabled()
{
    // Stopping the show first keeps the timer from later fading in the won picture over the
    // not-won one.
    StopAppear();
    _sprite = _disabled_sprite;
    _hover_sprite = _hover_disabled_sprite;
    settle(_sprite.get(), opaque_transparency);
    settle(_hover_sprite.get(), invisible);
    _enabled = false;
}

void CGuiTrophy::StopAppear()
{
    _enabled_timer.Stop();
    settle(_enabled_sprite.get(), opaque_transparency);
    _appear_emitter.reset();
}

// Stopping the timer makes the fade-in run only once, since Update checks the timer on every
// frame; during the show _sprite is already the won picture.
void CGuiTrophy::ShowEnabledPicture()
{
    _enabled_timer.Stop();
    if (_sprite)
        fade(*_sprite, invisible, opaque_transparency, _enabled_appear_time);
}

// With no emitter at all (no name, or no particle system), the first Update after
// SetEnabled(false) finds the timer still running, fades the won picture in and ends the show, so
// the delay is skipped.
bool CGuiTrophy::Update(float dt)
{
    if (!_appearing) {
        if (_sprite)
            _sprite->Update(dt);
        if (_hover_sprite)
            _hover_sprite->Update(dt);
        return true;
    }
    if (_disabled_sprite)
        _disabled_sprite->Update(dt);
    if (_enabled_sprite)
        _enabled_sprite->Update(dt);
    if (_appear_emitter) {
        _appear_emitter->Update(dt);
        if (!_appear_emitter->IsActive())
            _appear_emitter.reset();
    }
    if (_enabled_timer.IsExpired())
        ShowEnabledPicture();
    if (!_appear_emitter) {
        // A show whose effect ended before the delay still leaves the trophy shown as won.
        if (_enabled_timer.GetState() != _enabled_timer.stopped)
            ShowEnabledPicture();
        _appearing = false;
    }
    return true;
}

void CGuiTrophy::Render()
{
    // The highlights are not drawn during the show.
    if (_appearing) {
        for (const auto& sprite : {_disabled_sprite, _enabled_sprite})
            if (sprite)
                sprite->Render();
        if (_appear_emitter)
            _appear_emitter->Render();
        return;
    }
    for (const auto& sprite : {_sprite, _hover_sprite})
        if (sprite)
            sprite->Render();
}

// An earlier fade that still runs is replaced, and the new one goes on from where it got.
void CGuiTrophy::FadeHighlight(bool in, float duration)
{
    if (!_hover_sprite)
        return;
    // Leaving the mouse halfway through a fade-in at transparency 0.4 starts the fade-out from 0.4
    // instead of jumping to fully shown.
    const bool fading = HasRunningEffect(*_hover_sprite);
    const float start = fading ? _hover_sprite->GetTransparency()
                        : in   ? invisible
                               : opaque_transparency;
    _hover_sprite->RemoveAllEffects();
    _hover_sprite->AddEffect(boost::make_shared<CMouseInOutEffect>(start, in, duration));
}

void CGuiTrophy::OnMouseEnter()
{
    // During the show the highlight is left alone, and the receiver hears nothing of the mouse.
    if (_appearing)
        return;
    FadeHighlight(true, _hover_enter_time);
    CGuiControl::OnMouseEnter();
}

void CGuiTrophy::OnMouseLeave()
{
    if (_appearing)
        return;
    FadeHighlight(false, _hover_leave_time);
    CGuiControl::OnMouseLeave();
}

// With cheats on a click shows the trophy the other way; the player's trophies stay as they are.
void CGuiTrophy::OnLeftDown()
{
    if (!cheats_on())
        return;
    if (_enabled)
        SetDisabled();
    else
        SetEnabled(false);
}

// Right presses and releases go to the receiver with button 1.
void CGuiTrophy::OnRightDown() { NotifyButtonDown(1); }

void CGuiTrophy::OnRightUp() { NotifyButtonUp(1); }

// Over the cup or its highlight: the highlight is a ring, clear in the middle where the cup is.
bool CGuiTrophy::IsPointInside(float x, float y)
{
    return (_sprite && _sprite->HitTest(x, y, hit_alpha)) ||
           (_hover_sprite && _hover_sprite->HitTest(x, y, hit_alpha));
}

// All four pictures move together, so switching between the pairs keeps the position; the appear
// emitter stays where it started.
bool CGuiTrophy::OnMove(float* x, float* y)
{
    for (const auto& sprite :
         {_enabled_sprite, _disabled_sprite, _hover_enabled_sprite, _hover_disabled_sprite})
        if (sprite)
            sprite->SetPosition(*x, *y);
    return true;
}

std::string CGuiTrophy::GetDebugInfo(const ovra::CXmlNode&) const { return "trophy control"; }

// A trophy at (100, 50) with no won picture reports the rectangle from (100, 50) to (110, 60).
ovra::core::rect CGuiTrophy::GetBounds() const
{
    const ovra::core::point size =
        _enabled_sprite ? _enabled_sprite->GetSize() : ovra::core::point(no_picture_size, no_picture_size);
    return ovra::core::rect(_position.x, _position.y, _position.x + size.x, _position.y + size.y);
}
