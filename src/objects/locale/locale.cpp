/*
 * Holds a locale's fonts, styles and strings, and lookups fall back rather than fail. A missing
 * font logs a warning and gives font 0, a missing style gives the default string's style, and a
 * missing string gives the default string. SetFont fills a slot only while that slot has no
 * texture. AddStyle and AddString keep the first entry under an alias and return whether they
 * added one.
 */
#include "objects/locale.h"

#include "core/accessors.h"
#include "core/report.h"
#include "kernel/log.h"
#include "kernel/log_warning.h"

namespace ovra {
namespace {

const char* const locale_report_path = "src/objects/locale";

} // namespace

const SFontGlyphTable& CLocale::GetFont(int index) const
{
    // Casting to unsigned turns a negative id into a huge value, so this one comparison rejects
    // both negative and too-large ids.
    if (static_cast<unsigned>(index) < _fonts.size())
        return _fonts[static_cast<unsigned>(index)];
    kernel::log_warning("Error: font id %d not found!", index);
    // An empty font list is reported at crush level.
    if (_fonts.empty())
        core::report(core::report_crush, false, locale_report_path, __LINE__,
                     "No fonts found in locale!");
    return _fonts[0];
}

const STextStyle& CLocale::GetStyle(const std::string& alias) const
{
    const auto found = _styles.find(alias);
    if (found != _styles.end())
        return found->second;
    kernel::log_warning("Style with alias '%s' not found.", alias.c_str());
    return _default_string._style;
}

const std::string& CLocale::GetText(const std::string& alias) const
{
    return GetString(alias)._text;
}

const SLabelText& CLocale::GetString(const std::string& alias) const
{
    const auto found = _strings.find(alias);
    if (found != _strings.end())
        return found->second;
    kernel::log_warning("String with alias '%s' not found.", alias.c_str());
    return _default_string;
}

void CLocale::SetFont(int index, const SFontGlyphTable& font)
{
    if (index < 0)
        return;
    const auto slot = static_cast<unsigned>(index);
    // Growing the list leaves default fonts in any skipped slots.
    if (_fonts.size() <= slot)
        _fonts.resize(slot + 1);
    // The first font with a texture in a slot wins; later calls leave it in place.
    if (!_fonts[slot]._texture)
        _fonts[slot] = font;
}

bool CLocale::AddStyle(const std::string& alias, const STextStyle& style)
{
    // emplace never replaces an existing entry, so a duplicate alias returns false.
    return _styles.emplace(alias, style).second;
}

bool CLocale::AddString(const SLabelText& text)
{
    return _strings.emplace(text._alias, text).second;
}

} // namespace ovra
