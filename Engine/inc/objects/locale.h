#pragma once

#include "core/ref_ptr.h"
#include "core/referrable.h"
#include "resources/font_glyph_table.h"
#include "resources/text_style.h"

#include <map>
#include <string>
#include <vector>

namespace ovra {

// One language's fonts by index, text styles and strings by alias. Built once by the locale
// cache and shared by every holder. Unknown names never fail: they log a warning and answer
// the locale's defaults.
class CLocale : public core::IReferrable, public core::referrable {
public:
    OVRA_REFERRABLE_IMPL

    // Font 0 for an index out of range (with a warning); a locale without fonts is a crush.
    const SFontGlyphTable& GetFont(int index) const;
    const STextStyle& GetStyle(const std::string& alias) const;
    const std::string& GetText(const std::string& alias) const;
    const SLabelText& GetString(const std::string& alias) const;
    const STextStyle& GetDefaultStyle() const { return _default_string._style; }
    const SLabelText& GetDefaultString() const { return _default_string; }
    int GetFontCount() const { return static_cast<int>(_fonts.size()); }

    // Grows the list with empty fonts up to the index; a slot whose font already has a
    // texture keeps it.
    void SetFont(int index, const SFontGlyphTable& font);
    void SetDefaultStyle(const STextStyle& style) { _default_string._style = style; }
    void SetDefaultText(const std::string& text) { _default_string._text = text; }
    // The first definition of an alias stays; false when the alias was already there.
    bool AddStyle(const std::string& alias, const STextStyle& style);
    bool AddString(const SLabelText& text);

private:
    SLabelText _default_string;
    std::vector<SFontGlyphTable> _fonts;
    std::map<std::string, STextStyle> _styles;
    std::map<std::string, SLabelText> _strings;
};

} // namespace ovra
