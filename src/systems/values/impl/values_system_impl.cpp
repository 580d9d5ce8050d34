/*
 * Keeps named game values in a map and looks them up. A missing name is reported at the level the
 * caller picks: core::report_error for TryGetValue and core::report_crush for GetValue.
 */
#include "systems/values/impl/values_system_impl.h"

#include "core/report.h"
#include "core/strings.h"

namespace ovra {
namespace {

CGameValue* find_or_report(const IValues& values, const std::string& name, int kind)
{
    CGameValue* value = values.FindValue(name);
    if (!value) {
        // The report carries this file, the line and the name; the returned value is still null.
        core::report(kind, false, "src/systems/values/impl/values_system_impl", __LINE__,
                     core::format("Try to obtain uncreated game value %s.", name.c_str()));
    }
    return value;
}

} // namespace

CGameValue* IValues::TryGetValue(const std::string& name) const
{
    return find_or_report(*this, name, core::report_error);
}

namespace engine_impl {

bool CValuesSystem::CreateValue(const std::string& name, const core::variant& value)
{
    // A plain value has no getter and both bounds 0.
    return CreateBoundedValue(name, nullptr, value, core::variant(0), core::variant(0));
}

bool CValuesSystem::CreateBoundedValue(const std::string& name, GameValueGetter getter,
                                       const core::variant& value, const core::variant& lower,
                                       const core::variant& upper)
{
    // An empty or already used name is refused with false, so the first value under a name stays.
    if (name.empty() || _values.contains(name))
        return false;
    _values.emplace(name, std::make_unique<CGameValue>(name, getter, value, lower, upper));
    return true;
}

CGameValue* CValuesSystem::GetValue(const std::string& name) const
{
    return find_or_report(*this, name, core::report_crush);
}

CGameValue* CValuesSystem::FindValue(const std::string& name) const
{
    const auto found = _values.find(name);
    // FindValue reports nothing; a miss is just null.
    return found == _values.end() ? nullptr : found->second.get();
}

core::singleton_ref<IValuesProvider> CreateValuesSystem()
{
    return core::make_singleton<CValuesSystem, IValuesProvider>();
}

} // namespace engine_impl
} // namespace ovra
