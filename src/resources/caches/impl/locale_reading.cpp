/*
 * Turns one "Locale" XML element into the fonts, text styles and strings of a CLocale. Fonts are
 * read first, then a default style over STextStyle{}, named styles over that default, the default
 * text, and strings over the default or a named style. Each style copies its base and lets the
 * element's own keys override fields, but always takes its render state from the element alone.
 */
#include "resources/caches/impl/locale_reading.h"

#include "core/accessors.h"
#include "core/parsers.h"
#include "kernel/log.h"
#include "xml/xml_node_list.h"

namespace ovra::resources_impl {
namespace {

// An absent or empty alias is the default state 1.
int32_t resolve_render_state(const CXmlNode& element, IRenderStateCache& states)
{
    const std::string alias = element.GetString("render_state");
    return alias.empty() ? 1 : states.GetRenderState(alias.c_str());
}

STextStyle read_style(const CXmlNode& element, const STextStyle& base, IRenderStateCache& states)
{
    STextStyle style = base;
    read_style_keys(element, style);
    // Example: base render state 5 and an element without render_state: the style gets 1, not 5.
    style._render_state = resolve_render_state(element, states);
    return style;
}

void read_fonts(const CXmlNode& element, CLocale& locale, const SLocaleSources& sources)
{
    const CXmlNodeList fonts = element.SelectNodes("Fonts/Font");
    for (unsigned i = 0; i < fonts.GetCount(); ++i) {
        const CXmlNode font = fonts.GetItem(i);
        // A missing index reads as -1, and the font is skipped without a warning.
        const int index = font.GetInt("index", -1);
        const std::string alias = font.GetString("alias");
        if (index < 0)
            continue;
        // Example: with the locale cache's limit of 255, index 300 is refused with a warning,
        // while 0 to 255 are set.
        if (index > sources._max_font_index) {
            if (kernel::log.IsValid())
                kernel::log->Warning("Error: font index %d of font '%s' is above %d. Font ignored.",
                                     index, alias.c_str(), sources._max_font_index);
            continue;
        }
        // The font cache resolves the alias, and the slot is set to whatever it returns.
        locale.SetFont(index, sources._fonts.GetFont(alias.c_str()));
    }
}

std::string text_of(const CXmlNode& element)
{
    std::string text;
    element.GetText(text);
    return text;
}

} // namespace

void read_style_keys(const CXmlNode& element, STextStyle& style)
{
    // Each key defaults to the field's current value, so an absent attribute leaves the base value
    // untouched.
    style._font = element.GetInt("font", style._font);
    style._height = element.GetFloat("height", style._height);
    style._color = element.GetHex("color", style._color);
    style._z_order = element.GetFloat("z_order", style._z_order);
    style._tracking = element.GetFloat("tracking", style._tracking);
    style._spacing = element.GetFloat("spacing", style._spacing);
    style._h_align = ParseAlign(element.GetString("h_align"), style._h_align);
    style._v_align = ParseAlign(element.GetString("v_align"), style._v_align);
    style._shadow = element.GetBool("shadow", style._shadow);
    style._shadow_color = element.GetHex("shadow_color", style._shadow_color);
    style._shadow_offset = element.GetPoint("shadow_offset", style._shadow_offset);
}

void read_locale_contents(const CXmlNode& element, CLocale& locale, const SLocaleSources& sources)
{
    read_fonts(element, locale, sources);

    // Named styles all start from this default, never from one another.
    const STextStyle default_style =
        read_style(element.SelectNode("Styles/Default"), STextStyle{}, sources._render_states);
    locale.SetDefaultStyle(default_style);

    const CXmlNodeList styles = element.SelectNodes("Styles/Style");
    for (unsigned i = 0; i < styles.GetCount(); ++i) {
        const CXmlNode style = styles.GetItem(i);
        locale.AddStyle(style.GetString("alias"),
                        read_style(style, default_style, sources._render_states));
    }

    locale.SetDefaultText(text_of(element.SelectNode("Strings/Default")));

    const CXmlNodeList strings = element.SelectNodes("Strings/String");
    for (unsigned i = 0; i < strings.GetCount(); ++i) {
        const CXmlNode string = strings.GetItem(i);
        const std::string base_alias = string.GetString("style");
        // A named base is looked up in the locale, which already holds every style of this element
        // added above.
        const STextStyle& base =
            base_alias.empty() ? default_style : locale.GetStyle(base_alias);
        locale.AddString({string.GetString("alias"), text_of(string),
                          read_style(string, base, sources._render_states)});
    }
}

} // namespace ovra::resources_impl
