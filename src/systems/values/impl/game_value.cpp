#include "engine/values.h"

#include "core/accessors.h"
#include "engine/loop.h"

#include <type_traits>

namespace ovra {
namespace {

// Stores v when the variant does not already hold exactly v. A variant of another type counts
// as holding 0, so setting 0 keeps it; only a variant that holds nothing always takes v.
template <class T>
bool store_if_different(core::variant& target, T v)
{
    T current;
    if constexpr (std::is_same_v<T, int>)
        current = target.GetInt();
    else
        current = target.GetFloat();
    if (v == current && target.GetType() != core::variant::none)
        return false;
    target = v;
    return true;
}

int current_frame_number()
{
    // Before the loop exists (start-up) and after it is gone every request is frame 0.
    return engine::loop.IsValid() ? engine::loop->GetFrameNumber() : 0;
}

} // namespace

CGameValue::CGameValue(const std::string& name, GameValueGetter getter,
                       const core::variant& value, const core::variant& lower,
                       const core::variant& upper)
    : _name(name), _lower(lower), _upper(upper), _value(value), _getter(getter)
{
}

void CGameValue::SetInt(int v)
{
    if (store_if_different(_value, v))
        _changes |= value_changed;
}

void CGameValue::SetFloat(float v)
{
    if (store_if_different(_value, v))
        _changes |= value_changed;
}

void CGameValue::SetLower(int v)
{
    if (store_if_different(_lower, v))
        _changes |= bounds_changed;
}

void CGameValue::SetUpper(int v)
{
    if (store_if_different(_upper, v))
        _changes |= bounds_changed;
}

int CGameValue::GetFrameChanges()
{
    const int frame = current_frame_number();
    if (frame == _frame)
        return _changes;
    _frame = frame;
    _changes = 0;
    if (_getter)
        _getter(*this);
    return _changes;
}

} // namespace ovra
