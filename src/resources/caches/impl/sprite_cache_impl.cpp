/*
 * Sprite descriptions are read from script elements into entries that keep texture and
 * render-state names. The texture, its size, the render state and any strip frames are fetched
 * from the other caches only when a sprite is first asked for or preloaded. Frame times are kept
 * in seconds, converted from ticks at the configured sprite rate. Purge detaches textures that no
 * holder uses besides the sprites and one other, and the next GetSprite or LoadResources fetches
 * them again.
 */
#include "resources/caches/impl/sprite_cache_impl.h"

#include "core/parsers.h"
#include "resources/caches/impl/sprite_reading.h"

#include <map>
#include <vector>

namespace ovra::resources_impl {

// A sprite rate of 0 falls back to 60 ticks per second.
CSpriteCache::CSpriteCache(const std::string& script, bool preload, float sprite_rate,
                           core::singleton_ref<IXmlCache> xml_cache,
                           core::singleton_ref<IRenderStateCache> render_state_cache,
                           core::singleton_ref<ITextureCache> texture_cache)
    : CResourceCache(xml_cache, true), _render_state_cache(render_state_cache),
      _texture_cache(texture_cache), _sprite_rate(sprite_rate == 0.0f ? 60.0f : sprite_rate)
{
    if (!script.empty())
        LoadScript(script.c_str());
    // Preloading comes after the script load so that the defined entries exist to be fetched.
    if (preload)
        LoadResources(nullptr);
}

void CSpriteCache::ReadElements(const CXmlFile& document, int id)
{
    // Top-level sprites get no default texture; sprites inside a Texture element below default to
    // that element's alias.
    const CXmlNodeList sprites = document.SelectNodes("//ResourceScript/Sprite");
    for (unsigned i = 0; i < sprites.GetCount(); ++i)
        ReadSprite(sprites.GetItem(i), "", id);

    const CXmlNodeList textures = document.SelectNodes("//ResourceScript/Texture");
    for (unsigned t = 0; t < textures.GetCount(); ++t) {
        const CXmlNode texture = textures.GetItem(t);
        const std::string texture_alias = texture.GetString("alias");
        const CXmlNodeList children = texture.SelectNodes("Sprite");
        for (unsigned i = 0; i < children.GetCount(); ++i)
            ReadSprite(children.GetItem(i), texture_alias, id);
    }
}

void CSpriteCache::ReadSprite(const CXmlNode& node, const std::string& default_texture, int id)
{
    const float rate = _sprite_rate;
    SSpriteEntry entry;
    SSpriteDesc& desc = entry._desc;
    const std::string alias = node.GetString("alias");
    entry._texture_name = node.GetString("texture", default_texture.c_str());
    desc._texture_rect = node.GetRect("rect", core::rect());
    entry._render_state_name = node.GetString("render_mode");
    desc._hot_spot = node.GetPoint("hot_spot", core::point());

    // The default -1 becomes 0xFFFFFFFF, every bit set, and the same colour and depth go to each
    // vertex of the quad.
    const uint32_t color = static_cast<uint32_t>(node.GetInt("color", -1));
    const float z = node.GetFloat("zorder", 0.5f);
    for (SSpriteVertex& vertex : desc._quad._vertices) {
        vertex.color = color;
        vertex.z = z;
    }
    desc._flags = SPRITE_SINGLE_COLOR | (node.GetBool("h_flip", false) ? SPRITE_H_FLIP : 0) |
                  (node.GetBool("v_flip", false) ? SPRITE_V_FLIP : 0);
    desc._bound = parse_bound(node.GetString("bound"));
    desc._ani_mode = ParseAniMode(node.GetString("ani_mode"));
    desc._loops = node.GetInt("loops", 1);
    desc._start_frame = node.GetInt("start_frame", 0);

    // Later settings win: ticks_per_frame over fps over the sprite rate. At rate 60, an fps of 20
    // and a ticks_per_frame of 3 both give 0.05 seconds.
    entry._frame_time = 1.0f / rate;
    if (const float fps = node.GetFloat("fps", 0.0f); fps != 0.0f)
        entry._frame_time = 1.0f / fps;
    if (const float ticks = node.GetFloat("ticks_per_frame", 0.0f); ticks != 0.0f)
        entry._frame_time = ticks / rate;

    if (const int frames = node.GetInt("frames", 0); frames >= 1) {
        entry._frame_count = frames;
        entry._strip = true;
    }
    // Frame children replace a "frames" strip. Each frame's "ticks" defaults to the sprite's frame
    // time in ticks, so at rate 60 and 0.05 s it is 3, which is stored as 0.05 s again.
    const CXmlNodeList frames = node.SelectNodes("Frame");
    if (frames.GetCount() > 0) {
        entry._frame_count = static_cast<int>(frames.GetCount());
        entry._strip = false;
        for (unsigned i = 0; i < frames.GetCount(); ++i) {
            const CXmlNode frame = frames.GetItem(i);
            const float ticks = frame.GetFloat("ticks", entry._frame_time * rate);
            desc._frames.push_back({frame.GetRect("rect", core::rect()),
                                    frame.GetPoint("offset", core::point()), ticks / rate});
        }
    }

    // A sprite with no alias, or with neither its own texture nor a default from its Texture
    // element, is not defined.
    if (!alias.empty() && !entry._texture_name.empty())
        Define(alias, std::move(entry), id);
}

void CSpriteCache::Fetch(SSpriteEntry& entry) const
{
    SSpriteDesc& desc = entry._desc;
    // Textures are asked for with flags 0. A missing texture leaves a zero size, no strip frames
    // and a null texture, so the entry is fetched again on its next use.
    desc._quad._texture = _texture_cache->GetTexture(entry._texture_name, 0);
    const ITexture* texture = desc._quad._texture.get();
    desc._texture_size = texture ? core::point(static_cast<float>(texture->GetSize().x),
                                               static_cast<float>(texture->GetSize().y))
                                 : core::point();
    desc._quad._render_state =
        _render_state_cache->GetRenderState(entry._render_state_name.c_str());
    // Strip frames are cut again on every fetch, replacing the ones kept from before a purge.
    if (entry._strip && texture)
        desc._frames = cut_strip(desc._texture_rect, entry._frame_count,
                                 static_cast<float>(texture->GetImageWidth()), entry._frame_time);
}

bool CSpriteCache::LoadResources(const char* script)
{
    // Only entries whose texture is not yet there are fetched; the result is whatever
    // ForEachEntryOfScript returns.
    return ForEachEntryOfScript(script, [this](const std::string&, SSpriteEntry& entry) {
        if (!entry._desc._quad._texture)
            Fetch(entry);
    });
}

const SSpriteDesc& CSpriteCache::GetSprite(const char* alias)
{
    // Unknown aliases all get this one default description.
    static const SSpriteDesc empty;
    SSpriteEntry* entry = FindEntry(alias);
    if (!entry)
        return empty;
    if (!entry->_desc._quad._texture)
        Fetch(*entry);
    return entry->_desc;
}

bool CSpriteCache::HasSprite(const char* alias) const
{
    // This only checks that the alias is defined; nothing is fetched.
    return alias && *alias && _entries.contains(alias);
}

bool CSpriteCache::Purge()
{
    std::map<ITexture*, std::vector<SSpriteEntry*>> holders;
    for (auto& [alias, entry] : _entries)
        if (entry._desc._quad._texture)
            holders[entry._desc._quad._texture.get()].push_back(&entry);

    bool detached = false;
    for (auto& [texture, entries] : holders) {
        // AddRef's result includes the reference it adds. The texture is detached only when the
        // count equals one per sprite holding it, plus that new one, plus exactly one other
        // holder: three sprites on one texture need a count of 5.
        const int count = texture->AddRef();
        texture->Release();
        if (count != static_cast<int>(entries.size()) + 2)
            continue;
        for (SSpriteEntry* entry : entries)
            entry->_desc._quad._texture = nullptr;
        detached = true;
    }
    return detached;
}

std::unique_ptr<ISpriteCache> CreateSpriteCache(const ResourcesDesc& desc,
                                                const SCacheHandles& handles)
{
    return std::make_unique<CSpriteCache>(desc._sprite_script, desc._sprite_preload,
                                          desc._sprite_rate, handles._xml,
                                          handles._render_state, handles._texture);
}

} // namespace ovra::resources_impl
