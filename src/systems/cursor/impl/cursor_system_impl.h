/*
 * Declares the cursor system, which serves the ICursor interface to the game and the
 * ICursorInternal interface to the loop, which calls Update and Render each frame. It keeps the
 * default and current cursor descriptions, the sprite and emitter built from the current one, an
 * attached object with its mode and offset, the show counter and the system pointer it drives.
 */
#pragma once

#include "engine/cursor.h"
#include "systems/cursor/impl/system_pointer.h"

namespace ovra::engine_impl {

class CCursorSystem : public ICursor,
                      public ICursorInternal,
                      public core::managed_singleton<CCursorSystem, ICursorProvider> {
public:
    CCursorSystem(const std::string& default_alias, bool custom);
    ~CCursorSystem() override;

    void SetCursor(const SCursorDesc& desc) override;
    void SetCursor(const std::string& alias) override;
    // Only stores the description; the shown cursor changes when RestoreDefaultCursor or
    // ApplyDefaultCursor runs.
    void SetDefaultCursor(const SCursorDesc& desc) override { _default_cursor = desc; }
    void SetDefaultCursor(const std::string& alias) override;
    void ApplyDefaultCursor(const SCursorDesc& desc) override;
    void ApplyDefaultCursor(const std::string& alias) override;
    void RestoreDefaultCursor() override;
    void SetAttachedObject(const boost::shared_ptr<AGfxObject>& object, int mode,
                           const core::point& offset) override;
    void SetCustomCursor(bool on) override;
    bool IsCustomCursor() const override { return _custom; }
    void Hide() override;
    void Show() override;
    // Reflects only the Hide and Show counter, not the attach mode or where the mouse is.
    bool IsVisible() const override { return _show_counter >= 0; }
    const SCursorDesc& GetCursorDesc() const override { return _current_cursor; }
    const SCursorDesc& GetDefaultCursorDesc() const override { return _default_cursor; }
    boost::shared_ptr<CSprite> GetSprite() const override { return _sprite_object; }
    boost::shared_ptr<AEmitter> GetEmitter() const override { return _emitter_object; }
    // This is the shape in the description; the pointer may show a blank image instead while a
    // drawn cursor is over the window.
    int GetSystemCursor() const override { return _current_cursor._system; }
    boost::shared_ptr<AGfxObject> GetAttachedObject() const override { return _attached; }

    bool Update(float dt) override;
    void Render() override;
    void ApplySystemCursor() override;

    core::singleton_ref<ICursor> GetCursor() override { return interface_ref<ICursor>(this); }
    core::singleton_ref<ICursorInternal> GetCursorInternal() override
    {
        return interface_ref<ICursorInternal>(this);
    }

    const CSystemPointer& GetSystemPointer() const { return _pointer; }
    bool IsSystemPointerShown() const { return _os_cursor_shown; }

private:
    // Static so it can be handed to the window as a plain callback.
    static bool OnWindowSetCursor();
    void UpdateShowCursor();
    void UpdateSprite(float dt, const core::point& old_point);
    // The drawn objects are active when custom cursors are on, or when the description's system
    // shape is zero.
    bool OwnObjectsActive() const { return _custom || _current_cursor._system == 0; }
    bool HidesCursor() const;

    SCursorDesc _default_cursor;
    SCursorDesc _current_cursor;
    bool _custom;
    boost::shared_ptr<CSprite> _sprite_object;
    boost::shared_ptr<AEmitter> _emitter_object;
    boost::shared_ptr<AGfxObject> _attached;
    int _attach_mode = 0;
    core::point _attach_offset;
    int _show_counter = 0;
    // The last value given to the pointer, so it is shown or hidden only when the answer changes.
    bool _os_cursor_shown = true;
    // The mouse position from the latest Update, used to place every object.
    core::point _cursor_point;
    // Still time accumulated toward the sprite's animation pause.
    float _pause_time = 0.0f;
    CSystemPointer _pointer;
};

} // namespace ovra::engine_impl
