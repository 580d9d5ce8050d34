/*
 * Builds font glyph tables from the "Font" elements of resource scripts and binds each table to
 * its texture. ReadFont reads tracking and spacing, then passes each "Line" to read_line, which
 * turns the Letter start positions into glyph rectangles. After the lines it picks the default
 * glyph. The texture is fetched by name from the texture cache, either for every entry of a script
 * in LoadResources or on first use in GetFont. An entry that already has a texture is not fetched
 * again.
 */
#include "resources/caches/impl/font_cache_impl.h"

#include "core/accessors.h"
#include "kernel/log.h"
#include "kernel/log_warning.h"
#include "xml/xml_node_list.h"

namespace ovra::resources_impl {
namespace {

// "ascii", or when that is 0 the first byte of "char" taken as a signed byte, so "char" can
// only name codes below 128.
uint32_t letter_code(const CXmlNode& letter)
{
    const int ascii = letter.GetInt("ascii", 0);
    if (ascii != 0)
        return static_cast<uint32_t>(ascii);
    const std::string text = letter.GetString("char", " ");
    // A missing "char" attribute defaults to " " and gives 32; an empty one gives 0, which
    // read_line takes as "no letter".
    return text.empty() ? 0u : static_cast<uint32_t>(static_cast<int>(static_cast<signed char>(text[0])));
}

void read_line(const CXmlNode& line, SFontGlyphTable& table)
{
    const float top = static_cast<float>(line.GetInt("y_top", 0));
    const float bottom = static_cast<float>(line.GetInt("y_bottom", 0));
    const float right = static_cast<float>(line.GetInt("x_right", 0));

    // open_code 0 means no letter is pending. For example, with x_right 60 and letters at pos_x 0,
    // 10 and 25, the rectangles span 0..9, 10..24 and 25..60.
    uint32_t open_code = 0;
    SFontGlyph open;
    const CXmlNodeList letters = line.SelectNodes("Letter");
    for (unsigned i = 0; i < letters.GetCount(); ++i) {
        const CXmlNode letter = letters.GetItem(i);
        const float pos = static_cast<float>(letter.GetInt("pos_x", 0));
        // A letter whose code is 0 still closes the previous letter, but its own area is never
        // stored.
        if (open_code != 0) {
            // Each letter ends one pixel before the next letter's start.
            open._rect.right = pos - 1.0f;
            table.SetGlyph(open_code, open);
        }
        open_code = letter_code(letter);
        open = SFontGlyph{};
        open._is_default = false;
        open._rect = core::rect(pos, top, pos, bottom);
    }
    // The last letter of the line is closed by x_right instead.
    if (open_code != 0) {
        open._rect.right = right;
        table.SetGlyph(open_code, open);
    }
}

// Logs only while the kernel log accessor is valid; otherwise the message is dropped.
void log_info(const char* format, const std::string& alias)
{
    if (kernel::log.IsValid())
        kernel::log->Info(format, alias.c_str());
}

} // namespace

CFontCache::CFontCache(const std::string& script, bool preload,
                       core::singleton_ref<IXmlCache> xml_cache,
                       core::singleton_ref<ITextureCache> texture_cache)
    : CResourceCache(xml_cache, false), _texture_cache(texture_cache)
{
    if (!script.empty())
        LoadScript(script.c_str());
    // Preloading runs after the script is read, so its entries exist to be given textures.
    if (preload)
        LoadResources(nullptr);
}

void CFontCache::ReadElements(const CXmlFile& document, int id)
{
    const CXmlNodeList fonts = document.SelectNodes("//ResourceScript/Font");
    for (unsigned i = 0; i < fonts.GetCount(); ++i)
        ReadFont(fonts.GetItem(i), id);
}

void CFontCache::ReadFont(const CXmlNode& node, int id)
{
    const std::string alias = node.GetString("alias");
    SFontEntry entry;
    entry._texture_name = node.GetString("texture");
    if (entry._texture_name.empty()) {
        // Without a texture name the whole font is dropped and nothing is defined.
        kernel::log_warning("Error: font %s texture not defined.", alias);
        return;
    }
    SFontGlyphTable& table = entry._table;
    // When the attributes are absent, tracking defaults to 1 and spacing to 0.
    table._tracking = node.GetFloat("tracking", 1.0f);
    table._spacing = node.GetFloat("spacing", 0.0f);

    const CXmlNodeList lines = node.SelectNodes("Line");
    for (unsigned i = 0; i < lines.GetCount(); ++i)
        read_line(lines.GetItem(i), table);

    // This step comes after the lines so the named letter's rectangle is already in the table.
    // SetDefaultGlyph then copies it into every slot still marked as default.
    if (const int unknown = node.GetInt("unknown_letter", 0); unknown != 0)
        table.SetDefaultGlyph(table.GetGlyph(static_cast<uint32_t>(unknown)));
    else
        log_info("Warning: font %s unknown symbol not defined.", alias);

    // A font without an alias is read but not stored.
    if (!alias.empty())
        Define(alias, std::move(entry), id);
}

void CFontCache::FetchTexture(SFontEntry& entry) const
{
    entry._table._texture = _texture_cache->GetTexture(entry._texture_name.c_str(), 0);
}

bool CFontCache::LoadResources(const char* script)
{
    return ForEachEntryOfScript(script, [this](const std::string&, SFontEntry& entry) {
        // Only entries still without a texture are fetched, so repeated loads cost nothing.
        if (!entry._table._texture)
            FetchTexture(entry);
    });
}

const SFontGlyphTable& CFontCache::GetFont(const char* alias)
{
    // An unknown alias gets this shared empty table, so the caller never receives null.
    static const SFontGlyphTable empty;
    SFontEntry* entry = FindEntry(alias);
    if (!entry)
        return empty;
    // A texture that could not be had before is asked for again on each request.
    if (!entry->_table._texture)
        FetchTexture(*entry);
    return entry->_table;
}

std::unique_ptr<IFontCache> CreateFontCache(const ResourcesDesc& desc,
                                            const SCacheHandles& handles)
{
    return std::make_unique<CFontCache>(desc._font_script, desc._font_preload, handles._xml,
                                        handles._texture);
}

} // namespace ovra::resources_impl
