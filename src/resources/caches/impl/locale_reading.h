#pragma once

#include "objects/locale.h"
#include "resources/font_cache.h"
#include "resources/render_state_cache.h"
#include "xml/xml_node.h"

namespace ovra::resources_impl {

// The caches a locale's contents refer to, and the highest font slot accepted.
struct SLocaleSources {
    IRenderStateCache& _render_states;
    IFontCache& _fonts;
    int _max_font_index;
};

// Adds the contents of one "Locale" element: fonts and names defined first stay, the default
// style and text defined last stay.
void read_locale_contents(const CXmlNode& element, CLocale& locale, const SLocaleSources& sources);

// Overrides the fields of the style whose keys the element holds; the render state is left
// to the caller (it is never inherited).
void read_style_keys(const CXmlNode& element, STextStyle& style);

} // namespace ovra::resources_impl
