/*
 * Declares the values singleton, which owns each game value through its map and hands out raw
 * pointers to them.
 */
#pragma once

#include "engine/values.h"

#include <map>
#include <memory>
#include <string>

namespace ovra::engine_impl {

class CValuesSystem : public IValues,
                      public core::managed_singleton<CValuesSystem, IValuesProvider> {
public:
    // Both create calls return false for an empty or taken name.
    bool CreateValue(const std::string& name, const core::variant& value) override;
    bool CreateBoundedValue(const std::string& name, GameValueGetter getter,
                            const core::variant& value, const core::variant& lower,
                            const core::variant& upper) override;
    // GetValue reports a missing name; FindValue silently returns null.
    CGameValue* GetValue(const std::string& name) const override;
    CGameValue* FindValue(const std::string& name) const override;

    // Serves itself as IValues.
    core::singleton_ref<IValues> GetValues() override { return interface_ref<IValues>(this); }

private:
    // Ordered byte by byte, so names are case-sensitive.
    std::map<std::string, std::unique_ptr<CGameValue>> _values;
};

} // namespace ovra::engine_impl
