/*
 * Reads "Cursor" elements of resource scripts into cursor descriptions kept by alias and answers
 * lookups by alias. ReadElements turns each element with a non-empty alias into an SCursorDesc.
 * Its mode attributes become bit sets and its system attribute becomes an index. GetCursor returns
 * the stored description or the BaseCursor arrow, so a caller always receives a reference.
 */
#include "resources/caches/impl/cursor_cache_impl.h"

#include "core/parsers.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <utility>
#include <vector>

namespace ovra::resources_impl {
namespace {

// The bits of the listed words; words not in the table are ignored.
int ParseModeWords(const std::string& text,
                   std::initializer_list<std::pair<const char*, int>> words)
{
    // The text is split on spaces, tabs, line breaks, commas and bars. For example,
    // "TAILED|animate, ANIMATEIDLE" sets the TAILED and ANIMATEIDLE bits. "animate" is ignored
    // because the match is case-sensitive. A repeated word just sets its bit again.
    std::vector<std::string> pieces;
    core::tokenize(text, pieces, " \t\r\n,|");
    int bits = 0;
    for (const std::string& piece : pieces)
        for (const auto& [word, bit] : words)
            if (piece == word)
                bits |= bit;
    return bits;
}

int ParseSystemCursor(const std::string& word)
{
    // The word's position in this list is the value returned; an unknown or empty word gives
    // SYSTEM_CURSOR_NONE.
    static const char* const names[] = {"NONE", "ARROW", "HELP", "IBEAM", "WAIT", "HAND", "CROSS"};
    for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
        if (word == names[i])
            return i;
    return SYSTEM_CURSOR_NONE;
}

SCursorDesc ReadCursor(const CXmlNode& node)
{
    SCursorDesc desc;
    desc._sprite = node.GetString("sprite");
    desc._sprite_mode = ParseModeWords(node.GetString("sprite_mode"),
                                       {{"TAILED", CURSOR_SPRITE_TAILED},
                                        {"ANIMATE", CURSOR_SPRITE_ANIMATE},
                                        {"ANIMATEIDLE", CURSOR_SPRITE_ANIMATEIDLE}});
    // A missing ani_pause gives 0, and a missing emitter_offset gives (0,0).
    desc._ani_pause = node.GetFloat("ani_pause", 0.0f);
    desc._emitter = node.GetString("emitter");
    desc._emitter_mode = ParseModeWords(node.GetString("emitter_mode"),
                                        {{"ONTOP", CURSOR_EMITTER_ONTOP},
                                         {"MOVEASWHOLE", CURSOR_EMITTER_MOVEASWHOLE}});
    desc._emitter_offset = node.GetPoint("emitter_offset", {0.0f, 0.0f});
    desc._system = ParseSystemCursor(node.GetString("system"));
    return desc;
}

} // namespace

CCursorCache::CCursorCache(const std::string& script, core::singleton_ref<IXmlCache> xml_cache)
    : CResourceCache(xml_cache, false)
{
    if (!script.empty())
        LoadScript(script.c_str());
}

const SCursorDesc& CCursorCache::BaseCursor()
{
    // The lambda runs once, on the first call. Only _system is set, to the arrow; every other
    // field keeps its default.
    static const SCursorDesc base = [] {
        SCursorDesc desc;
        desc._system = SYSTEM_CURSOR_ARROW;
        return desc;
    }();
    return base;
}

const SCursorDesc& CCursorCache::GetCursor(const char* alias)
{
    const SCursorEntry* entry = FindEntry(alias);
    return entry ? entry->_desc : BaseCursor();
}

void CCursorCache::ReadElements(const CXmlFile& document, int id)
{
    const CXmlNodeList cursors = document.SelectNodes("//ResourceScript/Cursor");
    // A document without usable Cursor elements defines nothing.
    if (!cursors.IsValid())
        return;
    for (unsigned i = 0; i < cursors.GetCount(); ++i) {
        const CXmlNode node = cursors.GetItem(i);
        const std::string alias = node.GetString("alias");
        // Elements without an alias are skipped.
        if (!alias.empty())
            Define(alias, SCursorEntry{0, ReadCursor(node)}, id);
    }
}

std::unique_ptr<ICursorCache> CreateCursorCache(const ResourcesDesc& desc,
                                                const SCacheHandles& handles)
{
    // Only the XML cache handle is needed; cursors hold no textures.
    return std::make_unique<CCursorCache>(desc._cursor_script, handles._xml);
}

} // namespace ovra::resources_impl
