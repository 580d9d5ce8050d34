#pragma once

#include "core/ref_ptr.h"
#include "core/singleton.h"
#include "objects/locale.h"

#include <string>

namespace ovra {

// The current locale: every text the engine shows is looked up here.
class ILocale {
public:
    // A null locale is replaced by an empty one.
    virtual void SetLocale(const core::ref_ptr<CLocale>& locale) = 0;
    virtual const SFontGlyphTable& GetFont(int index) const = 0;
    virtual const STextStyle& GetStyle(const std::string& alias) const = 0;
    virtual const std::string& GetText(const std::string& alias) const = 0;
    virtual const SLabelText& GetString(const std::string& alias) const = 0;
    virtual const STextStyle& GetDefaultStyle() const = 0;
    virtual ~ILocale() = default;
};

namespace engine_impl {

class ILocaleProvider : public core::ISingleton {
public:
    virtual core::singleton_ref<ILocale> GetLocale() = 0;
};

core::singleton_ref<ILocaleProvider> CreateLocaleSystem();

} // namespace engine_impl
} // namespace ovra
