#pragma once

#include "core/noncopyable.h"
#include "core/singleton.h"
#include "core/variant.h"

#include <string>

namespace ovra {

class CGameValue;

// Brings a value up to date from its owner; runs at most once per loop frame.
using GameValueGetter = void (*)(CGameValue& value);

// A named value that the game publishes for readers that do not know its owner. Owners and
// readers use the fields directly; the bounds are handed on as they are and never enforced.
class CGameValue : private core::noncopyable {
public:
    // Change bits of the current frame.
    enum change : int {
        value_changed = 1 << 0,
        bounds_changed = 1 << 1,
        state_changed = 1 << 2, // set by the owner, which alone writes _state
    };

    CGameValue(const std::string& name, GameValueGetter getter, const core::variant& value,
               const core::variant& lower, const core::variant& upper);
    virtual ~CGameValue() = default;

    void SetInt(int v);
    void SetFloat(float v);
    void SetLower(int v);
    void SetUpper(int v);
    void SetMin(int v) { SetLower(v); }
    void SetMax(int v) { SetUpper(v); }

    // The change bits of the current frame. The frame's first call clears them and runs the
    // getter; later calls in the same frame return them as they stand.
    int GetFrameChanges();

    std::string _name;
    int _state = 0;
    core::variant _lower;
    core::variant _upper;
    core::variant _value;
    int _changes = 0;
    int _frame = 0;
    GameValueGetter _getter = nullptr;
};

// The process-wide dictionary of named values. Names are case-sensitive; a value lives until
// shut-down, so pointers handed out stay valid until then.
class IValues {
public:
    // Both bounds become the integer 0 and there is no getter. False for an empty name or a
    // name already taken (the existing value is left alone).
    virtual bool CreateValue(const std::string& name, const core::variant& value) = 0;
    virtual bool CreateBoundedValue(const std::string& name, GameValueGetter getter,
                                    const core::variant& value, const core::variant& lower,
                                    const core::variant& upper) = 0;
    // A name that was never created is a crush report.
    virtual CGameValue* GetValue(const std::string& name) const = 0;
    // Null for a name that was never created.
    virtual CGameValue* FindValue(const std::string& name) const = 0;
    virtual ~IValues() = default;

    // As GetValue, for readers that can go on without the value: a name that was never
    // created is an error report (logged) and null.
    CGameValue* TryGetValue(const std::string& name) const;

    // The text of the named value, or the default when there is no such value.
    std::string GetString(const std::string& name, const std::string& default_text) const
    {
        const CGameValue* value = FindValue(name);
        return value ? value->_value.ToStringCopy() : default_text;
    }
};

namespace engine_impl {

class IValuesProvider : public core::ISingleton {
public:
    virtual core::singleton_ref<IValues> GetValues() = 0;
};

core::singleton_ref<IValuesProvider> CreateValuesSystem();

} // namespace engine_impl
} // namespace ovra
