#pragma once

#include "core/geometry.h"
#include "core/singleton.h"
#include "engine/runnable.h"
#include "resources/cursor_cache.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace ovra {

class AEmitter;
class AGfxObject;
class CSprite;
struct EngineDesc;

// Bits of the attach mode of ICursor::SetAttachedObject.
enum ECursorAttachMode : int {
    CURSOR_ATTACH_ONTOP = 1, // drawn over the cursor, else under it
    CURSOR_ATTACH_HIDE_CURSOR = 2, // while attached, the cursor is neither drawn nor shown
};

// The mouse cursor: a drawn sprite with an optional emitter and attached object, or the system
// pointer.
class ICursor {
public:
    virtual void SetCursor(const SCursorDesc& desc) = 0;
    virtual void SetCursor(const std::string& alias) = 0;
    virtual void SetDefaultCursor(const SCursorDesc& desc) = 0;
    virtual void SetDefaultCursor(const std::string& alias) = 0;
    virtual void ApplyDefaultCursor(const SCursorDesc& desc) = 0;
    virtual void ApplyDefaultCursor(const std::string& alias) = 0;
    virtual void RestoreDefaultCursor() = 0;
    // An empty object detaches.
    virtual void SetAttachedObject(const boost::shared_ptr<AGfxObject>& object, int mode,
                                   const core::point& offset) = 0;
    virtual void SetCustomCursor(bool on) = 0;
    virtual bool IsCustomCursor() const = 0;
    // Hides and shows nest: visible while the shows balance the hides.
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual bool IsVisible() const = 0;
    virtual const SCursorDesc& GetCursorDesc() const = 0;
    virtual const SCursorDesc& GetDefaultCursorDesc() const = 0;
    virtual boost::shared_ptr<CSprite> GetSprite() const = 0;
    virtual boost::shared_ptr<AEmitter> GetEmitter() const = 0;
    virtual int GetSystemCursor() const = 0;
    virtual boost::shared_ptr<AGfxObject> GetAttachedObject() const = 0;
    virtual ~ICursor() = default;
};

// The main loop's side of the cursor: updated and drawn after everything else.
class ICursorInternal : public IUpdatable, public IRenderable {
public:
    // Sets the system pointer's image for the current state.
    virtual void ApplySystemCursor() = 0;
};

namespace engine_impl {

class ICursorProvider : public core::ISingleton {
public:
    virtual core::singleton_ref<ICursor> GetCursor() = 0;
    virtual core::singleton_ref<ICursorInternal> GetCursorInternal() = 0;
};

core::singleton_ref<ICursorProvider> CreateCursorSystem(const EngineDesc& desc);

} // namespace engine_impl
} // namespace ovra
