/*
 * Builds the locale system with an empty CLocale, and lets SetLocale replace it while keeping it
 * non-null.
 */
#include "systems/locale/impl/locale_system_impl.h"

#include "core/report.h"

namespace ovra::engine_impl {

CLocaleSystem::CLocaleSystem() : _current(new CLocale())
{
    OVRA_ASSERT_MSG(core::report_crush, _current, "_locale != NULL");
}

void CLocaleSystem::SetLocale(const core::ref_ptr<CLocale>& locale)
{
    // A null argument is replaced by a fresh empty locale, so _current is never null.
    core::ref_ptr<CLocale> next = locale ? locale : core::ref_ptr<CLocale>(new CLocale());
    OVRA_ASSERT_MSG(core::report_crush, next, "locale != NULL");
    _current = std::move(next);
}

core::singleton_ref<ILocaleProvider> CreateLocaleSystem()
{
    return core::make_singleton<CLocaleSystem, ILocaleProvider>();
}

} // namespace ovra::engine_impl
