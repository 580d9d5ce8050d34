/*
 * Shows the mouse cursor either as a system pointer shape or as a sprite and particle emitter
 * drawn at the mouse, plus an optional attached object that follows it. SetCursor builds the drawn
 * objects from a description, which comes from the cursor cache by alias or from the base cursor.
 * Update reads the mouse each frame, moves and animates these objects, and decides again whether
 * the system pointer is shown. Render then draws them in layer order. Hide and Show adjust a
 * shared counter that both the pointer visibility and Render check.
 */
#include "systems/cursor/impl/cursor_system_impl.h"

#include "core/accessors.h"
#include "engine/engine_desc.h"
#include "engine/particles.h"
#include "kernel/input.h"
#include "kernel/log.h"
#include "kernel/window.h"
#include "objects/emitter.h"
#include "objects/sprite.h"
#include "resources/caches/impl/cursor_cache_impl.h"
#include "resources/sprite_cache.h"

#include <boost/make_shared.hpp>

namespace ovra::engine_impl {

namespace {

// With no mouse the cursor counts as outside, so the system shape is used and the pointer is never
// hidden.
bool MouseInside()
{
    return kernel::mouse.IsValid() && kernel::mouse->IsInside();
}

// Without a cursor cache every alias yields the base cursor.
const SCursorDesc& CachedCursor(const std::string& alias)
{
    if (!resources::cursor_cache.IsValid())
        return resources_impl::CCursorCache::BaseCursor();
    return resources::cursor_cache->GetCursor(alias.c_str());
}

void RenderIfAny(const boost::shared_ptr<AGfxObject>& object)
{
    if (object)
        object->Render();
}

} // namespace

// Both descriptions start as the base cursor, so _current_cursor is valid before the default one
// is looked up and made current.
CCursorSystem::CCursorSystem(const std::string& default_alias, bool custom)
    : _default_cursor(resources_impl::CCursorCache::BaseCursor()),
      _current_cursor(resources_impl::CCursorCache::BaseCursor()),
      _custom(custom)
{
    if (kernel::window_internal.IsValid())
        kernel::window_internal->SetCallback(SET_CURSOR, &CCursorSystem::OnWindowSetCursor);
    if (kernel::input_internal.IsValid())
        kernel::input_internal->Update();
    SetDefaultCursor(default_alias);
    RestoreDefaultCursor();
}

CCursorSystem::~CCursorSystem()
{
    if (kernel::window_internal.IsValid())
        kernel::window_internal->OffCallback(SET_CURSOR, &CCursorSystem::OnWindowSetCursor);
}

// The window asks which pointer to show; the cursor system sets it, so the window sets none.
bool CCursorSystem::OnWindowSetCursor()
{
    // The static callback reaches the live instance through the singleton, and does nothing when
    // there is none.
    if (CCursorSystem* system = core::singleton<CCursorSystem>::instance)
        system->ApplySystemCursor();
    return false;
}

void CCursorSystem::SetCursor(const SCursorDesc& desc)
{
    _current_cursor = desc;
    // The old sprite is dropped first, so an unknown or empty sprite name leaves none rather than
    // the previous one.
    _sprite_object.reset();
    if (!desc._sprite.empty() && resources::sprite_cache.IsValid()) {
        if (resources::sprite_cache->HasSprite(desc._sprite)) {
            _sprite_object = boost::make_shared<CSprite>(
                resources::sprite_cache->GetSprite(desc._sprite), 0.0f, 0.0f);
            _sprite_object->SetPosition(_cursor_point.x, _cursor_point.y);
            // Animation starts for both animated modes; in the idle mode UpdateSprite stops it
            // again once the mouse moves.
            if (desc._sprite_mode & (CURSOR_SPRITE_ANIMATE | CURSOR_SPRITE_ANIMATEIDLE))
                _sprite_object->StartAnimation();
        } else {
            // An invisible sprite would leave no pointer at all.
            kernel::log->Warning("Cursor: unknown sprite %s, the system cursor is used instead.",
                                 desc._sprite.c_str());
        }
    }
    _emitter_object.reset();
    if (!desc._emitter.empty() && engine::particles.IsValid()) {
        _emitter_object = engine::particles->CreateEmitter(desc._emitter, 0.0f, 0.0f, true);
        // The emitter starts at the cursor plus its offset, so its first particles do not appear
        // at the origin.
        if (_emitter_object)
            _emitter_object->SetPositionAsWhole(_cursor_point.x + desc._emitter_offset.x,
                                                _cursor_point.y + desc._emitter_offset.y);
    }
    // A description needs a sprite, an emitter or a system shape to show anything; otherwise the
    // base cursor is set in its place.
    if (_sprite_object || _emitter_object || desc._system != SYSTEM_CURSOR_NONE) {
        ApplySystemCursor();
        return;
    }
    kernel::log->Warning(
        "Cursor set failed: no cursor data in desc, base default cursor is used instead.");
    SetCursor(resources_impl::CCursorCache::BaseCursor());
}

void CCursorSystem::SetCursor(const std::string& alias)
{
    SetCursor(CachedCursor(alias));
}

void CCursorSystem::SetDefaultCursor(const std::string& alias)
{
    SetDefaultCursor(CachedCursor(alias));
}

void CCursorSystem::ApplyDefaultCursor(const SCursorDesc& desc)
{
    SetDefaultCursor(desc);
    RestoreDefaultCursor();
}

void CCursorSystem::ApplyDefaultCursor(const std::string& alias)
{
    SetDefaultCursor(alias);
    RestoreDefaultCursor();
}

void CCursorSystem::RestoreDefaultCursor()
{
    // A copy: SetCursor may fall back and must not read a description it is replacing.
    const SCursorDesc desc = _default_cursor;
    SetCursor(desc);
}

void CCursorSystem::SetAttachedObject(const boost::shared_ptr<AGfxObject>& object, int mode,
                                      const core::point& offset)
{
    // The object is placed at once, so it is not drawn at a stale position before the next Update.
    _attached = object;
    _attach_mode = mode;
    _attach_offset = offset;
    if (_attached)
        _attached->SetPosition(_cursor_point.x + offset.x, _cursor_point.y + offset.y);
}

void CCursorSystem::SetCustomCursor(bool on)
{
    // Returning early on no change keeps repeated calls from restarting the animation.
    if (_custom == on)
        return;
    _custom = on;
    // Turning the drawn cursor back on restarts an animated sprite.
    if (on && _sprite_object &&
        (_current_cursor._sprite_mode & (CURSOR_SPRITE_ANIMATE | CURSOR_SPRITE_ANIMATEIDLE)))
        _sprite_object->StartAnimation();
    ApplySystemCursor();
}

void CCursorSystem::Hide()
{
    // Hide and Show must be paired: the cursor is visible only while the counter is 0 or more, so
    // two Hides and one Show leave it at -1 and still hidden.
    --_show_counter;
    UpdateShowCursor();
}

void CCursorSystem::Show()
{
    ++_show_counter;
    UpdateShowCursor();
}

void CCursorSystem::ApplySystemCursor()
{
    // The system shape is used when custom cursors are off, when there is nothing to draw, or when
    // the mouse is outside, where Render draws nothing.
    const bool system = !_custom || (!_sprite_object && !_emitter_object) || !MouseInside();
    // Over the drawn cursor the system pointer shows a blank image.
    _pointer.SetImage(system ? _current_cursor._system : SYSTEM_CURSOR_NONE);
}

bool CCursorSystem::HidesCursor() const
{
    // Only the attached object's mode can hide the cursor, and only while an object is attached.
    return _attached && (_attach_mode & CURSOR_ATTACH_HIDE_CURSOR);
}

void CCursorSystem::UpdateShowCursor()
{
    // The pointer is hidden only while the mouse is inside the window, and Show is called only
    // when the answer changes.
    const bool hidden = (_show_counter < 0 || HidesCursor()) && MouseInside();
    if (_os_cursor_shown == !hidden)
        return;
    _os_cursor_shown = !hidden;
    _pointer.Show(_os_cursor_shown);
}

void CCursorSystem::UpdateSprite(float dt, const core::point& old_point)
{
    _sprite_object->SetPosition(_cursor_point.x, _cursor_point.y);
    // With CURSOR_SPRITE_ANIMATEIDLE, any move stops the animation and clears the pause. For
    // example, with _ani_pause 2 and dt 0.5, four still frames in a row start it again.
    const bool moved = (_current_cursor._sprite_mode & CURSOR_SPRITE_ANIMATEIDLE) &&
                       !(_cursor_point == old_point);
    // Only still time counts toward the pause: every move starts it again.
    if (moved)
        _pause_time = 0.0f;
    if (_sprite_object->IsAnimationPlaying()) {
        if (moved)
            _sprite_object->StopAnimation();
    } else if (!moved) {
        _pause_time += dt;
        if (_pause_time >= _current_cursor._ani_pause) {
            _pause_time = 0.0f;
            _sprite_object->StartAnimation();
        }
    }
    _sprite_object->Update(dt);
}

bool CCursorSystem::Update(float dt)
{
    const core::point old_point = _cursor_point;
    // Without a mouse the cursor keeps its last position.
    if (kernel::mouse.IsValid())
        _cursor_point = kernel::mouse->GetPosition();
    // The sprite and emitter are updated only under the same condition Render uses to draw them.
    if (OwnObjectsActive()) {
        if (_sprite_object)
            UpdateSprite(dt, old_point);
        if (_emitter_object) {
            const core::point at{_cursor_point.x + _current_cursor._emitter_offset.x,
                                 _cursor_point.y + _current_cursor._emitter_offset.y};
            if (_current_cursor._emitter_mode & CURSOR_EMITTER_MOVEASWHOLE)
                _emitter_object->SetPositionAsWhole(at.x, at.y);
            else
                _emitter_object->SetPosition(at.x, at.y);
            _emitter_object->Update(dt);
        }
    }
    if (_attached) {
        _attached->SetPosition(_cursor_point.x + _attach_offset.x,
                               _cursor_point.y + _attach_offset.y);
        _attached->Update(dt);
    }
    // Checked every frame because the mouse can cross the window edge without any call here.
    UpdateShowCursor();
    return true;
}

void CCursorSystem::Render()
{
    // Nothing is drawn while Hide outweighs Show or while the mouse is outside the window.
    if (_show_counter < 0 || !MouseInside())
        return;
    // The bottom-to-top order is: attached object unless ONTOP, emitter unless ONTOP, sprite,
    // emitter if ONTOP, attached object if ONTOP.
    const bool attached_on_top = _attach_mode & CURSOR_ATTACH_ONTOP;
    if (!attached_on_top)
        RenderIfAny(_attached);
    // CURSOR_ATTACH_HIDE_CURSOR hides only the sprite and emitter; the attached object is still
    // drawn.
    if (OwnObjectsActive() && !HidesCursor()) {
        const bool emitter_on_top = _current_cursor._emitter_mode & CURSOR_EMITTER_ONTOP;
        if (!emitter_on_top)
            RenderIfAny(_emitter_object);
        RenderIfAny(_sprite_object);
        if (emitter_on_top)
            RenderIfAny(_emitter_object);
    }
    if (attached_on_top)
        RenderIfAny(_attached);
}

core::singleton_ref<ICursorProvider> CreateCursorSystem(const EngineDesc& desc)
{
    return core::make_singleton<CCursorSystem, ICursorProvider>(desc._cursor, desc._custom_cursor);
}

} // namespace ovra::engine_impl
