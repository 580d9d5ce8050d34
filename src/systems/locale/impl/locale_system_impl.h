/*
 * Declares the locale system singleton. Each ILocale query forwards to the current CLocale, so the
 * fonts, styles and texts it returns change as soon as SetLocale swaps that object. GetLocale
 * hands out the same object under its ILocale interface.
 */
#pragma once

#include "engine/locale.h"

namespace ovra::engine_impl {

// Holds the current locale, never null, and forwards every look-up to it.
class CLocaleSystem : public ILocale,
                      public core::managed_singleton<CLocaleSystem, ILocaleProvider> {
public:
    CLocaleSystem();

    void SetLocale(const core::ref_ptr<CLocale>& locale) override;
    const SFontGlyphTable& GetFont(int index) const override { return _current->GetFont(index); }
    const STextStyle& GetStyle(const std::string& alias) const override
    {
        return _current->GetStyle(alias);
    }
    const std::string& GetText(const std::string& alias) const override
    {
        return _current->GetText(alias);
    }
    const SLabelText& GetString(const std::string& alias) const override
    {
        return _current->GetString(alias);
    }
    const STextStyle& GetDefaultStyle() const override { return _current->GetDefaultStyle(); }

    core::singleton_ref<ILocale> GetLocale() override { return interface_ref<ILocale>(this); }

private:
    // Never null: the constructor and SetLocale both replace a missing locale with an empty one.
    core::ref_ptr<CLocale> _current;
};

} // namespace ovra::engine_impl
