/*
 * Keeps one entry per locale alias declared by the loaded scripts and builds each CLocale only
 * when it is first requested. Loading a script, with its includes followed, only records which
 * script declared each alias and, from the top document, a default alias. GetLocale then rereads
 * that script's whole tree and applies every "Locale" element carrying the alias through
 * read_locale_contents, using the render-state and font caches. GetDefaultLocale falls back to
 * another known alias when the default is not loaded.
 */
#include "resources/caches/impl/locale_cache_impl.h"

#include "core/accessors.h"
#include "core/report.h"
#include "kernel/log.h"
#include "resources/caches/impl/locale_reading.h"
#include "xml/xml_file.h"
#include "xml/xml_node_list.h"

namespace ovra::resources_impl {

CLocaleCache::CLocaleCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache,
                           core::singleton_ref<IRenderStateCache> render_state_cache,
                           core::singleton_ref<IFontCache> font_cache)
    : CResourceCache(xml_cache, true), _render_state_cache(render_state_cache),
      _font_cache(font_cache)
{
    if (!script.empty())
        LoadScript(script.c_str());
}

// The first script that names a default locale sets it; later ones do not change it.
void CLocaleCache::ReadRoot(const CXmlFile& document)
{
    // An empty attribute leaves the default empty, so a later script can still set it.
    if (_default_locale.empty())
        _default_locale = document.SelectNode("//ResourceScript").GetString("default_locale");
}

void CLocaleCache::ReadElements(const CXmlFile& document, int id)
{
    const CXmlNodeList locales = document.SelectNodes("//ResourceScript/Locale");
    for (unsigned i = 0; i < locales.GetCount(); ++i) {
        const std::string alias = locales.GetItem(i).GetString("alias");
        if (alias.empty())
            continue;
        // Kept even if its script is unloaded later; GetDefaultLocale checks that it is still
        // known before using it.
        if (_first_locale.empty())
            _first_locale = alias;
        SLocaleEntry& entry = _entries[alias];
        // An alias met twice in one script tree keeps a single entry, because every document of
        // the tree is read under the same id.
        if (entry._script != id) {
            // Declared again by another script: built anew from that one on next request.
            entry._locale = nullptr;
            entry._script = id;
        }
    }
}

core::ref_ptr<CLocale> CLocaleCache::GetLocale(const char* alias)
{
    SLocaleEntry* entry = FindEntry(alias);
    if (!entry)
        return nullptr;
    // Built once; the entry keeps the locale, so every later call returns the same object.
    if (!entry->_locale)
        BuildLocale(alias, *entry);
    return entry->_locale;
}

void CLocaleCache::BuildLocale(const std::string& alias, SLocaleEntry& entry)
{
    entry._locale = new CLocale();
    OVRA_ASSERT_MSG(core::report_crush, entry._locale, "entry.locale != NULL");
    const SLocaleSources sources{*_render_state_cache._ptr, *_font_cache._ptr, max_font_index};
    CLocale& locale = *entry._locale;
    // Every document of the declaring script's tree is searched, so several Locale elements with
    // one alias, even in different included files, all add to the same locale in the reader's
    // order.
    ReadScript(*_xml_cache._ptr, _scripts.GetPath(static_cast<unsigned>(entry._script)), true,
               [&](const CXmlFile& document, const std::string&) {
                   const CXmlNodeList locales = document.SelectNodes("//ResourceScript/Locale");
                   for (unsigned i = 0; i < locales.GetCount(); ++i) {
                       const CXmlNode element = locales.GetItem(i);
                       if (element.GetString("alias") == alias)
                           read_locale_contents(element, locale, sources);
                   }
               });
}

core::ref_ptr<CLocale> CLocaleCache::GetDefaultLocale()
{
    // Example: default 'en' is not loaded and 'fr', declared first, is still known: a warning,
    // then 'fr'. If 'fr' was unloaded, the map's alphabetically first alias is used.
    if (_entries.contains(_default_locale))
        return GetLocale(_default_locale.c_str());
    if (_entries.empty())
        return nullptr;
    // A missing or misspelt default must not leave the game without text: take the first
    // locale declared (or the first known, when that one's script is gone).
    const std::string fallback =
        _entries.contains(_first_locale) ? _first_locale : _entries.begin()->first;
    if (kernel::log.IsValid())
        kernel::log->Warning("Error: default locale '%s' not found, using '%s'.",
                             _default_locale.c_str(), fallback.c_str());
    return GetLocale(fallback.c_str());
}

std::unique_ptr<ILocaleCache> CreateLocaleCache(const ResourcesDesc& desc,
                                                const SCacheHandles& handles)
{
    return std::make_unique<CLocaleCache>(desc._locale_script, handles._xml,
                                          handles._render_state, handles._font);
}

} // namespace ovra::resources_impl
