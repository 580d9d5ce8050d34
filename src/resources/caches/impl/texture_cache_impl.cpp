/*
 * Textures are kept by key: script aliases, normalised paths with their load flags, and gray
 * copies named after their source. Script and path entries load on first request or on preload
 * through the graphics device, which is given the key as the texture name. Gray copies are made by
 * the device from a source texture. Purge releases textures that can be made again and that only
 * the cache still holds, and keeps their entries so the next request loads or remakes them.
 */
#include "resources/caches/impl/texture_cache_impl.h"

#include "core/accessors.h"
#include "core/strings.h"
#include "kernel/graphics.h"
#include "kernel/log.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace ovra::resources_impl {
namespace {

const std::string gray_prefix = "(GRAY)";

// A name holding ':', '\\', '/' or '.' is treated as a file path and looked up by its path key.
// Any other name is looked up as written, as script aliases are.
bool is_file_path(const char* name) { return std::strpbrk(name, ":\\/.") != nullptr; }

std::string path_key(const char* name, int flags)
{
    // The gray prefix goes in front before normalising. Any flag other than gray appends the whole
    // flags value in brackets, so the same file loaded with different flags gets separate entries.
    std::string key = (flags & TEXTURE_GRAY) ? gray_prefix + name : std::string(name);
    core::normalize_path(key);
    if (flags & ~TEXTURE_GRAY)
        key += core::format("(%d)", flags);
    return key;
}

core::ref_ptr<ITexture> load(const std::string& file, int flags, const std::string& key)
{
    return kernel::graphics->LoadTexture(file.c_str(), 0, flags, key.c_str());
}

void load_if_missing(const std::string& key, STextureEntry& entry)
{
    if (!entry._texture)
        entry._texture = load(entry._file, entry._flags, key);
}

// Added textures have nothing to be made again from; gray copies are made again from their
// source by GetGrayTexture.
bool can_remake(const std::string& key, const STextureEntry& entry)
{
    return !entry._file.empty() || key.starts_with(gray_prefix);
}

// Nobody holds the texture but the cache.
bool held_only_by_cache(ITexture& texture)
{
    const int count = texture.AddRef();
    texture.Release();
    // The cache's own reference plus the one AddRef just added makes 2.
    return count == 2;
}

} // namespace

CTextureCache::CTextureCache(const std::string& script, bool preload,
                             core::singleton_ref<IXmlCache> xml_cache)
    : CResourceCache(xml_cache, true)
{
    if (!script.empty())
        LoadScript(script.c_str());
    if (preload)
        LoadResources(nullptr);
}

void CTextureCache::ReadElements(const CXmlFile& document, int id)
{
    const CXmlNodeList textures = document.SelectNodes("//ResourceScript/Texture");
    for (unsigned i = 0; i < textures.GetCount(); ++i) {
        const CXmlNode node = textures.GetItem(i);
        const std::string alias = node.GetString("alias");
        STextureEntry entry;
        entry._file = node.GetString("file");
        entry._flags = (node.GetBool("mipmap", false) ? TEXTURE_MIPMAP : 0) |
                       (node.GetBool("gray", false) ? TEXTURE_GRAY : 0);
        // Script entries need both an alias and a file.
        if (!alias.empty() && !entry._file.empty())
            Define(alias, std::move(entry), id);
    }
}

bool CTextureCache::LoadResources(const char* script)
{
    return ForEachEntryOfScript(script, load_if_missing);
}

int CTextureCache::DecodeAhead(int count)
{
    if (!kernel::graphics_internal.IsValid())
        return 0;
    int started = 0;
    for (const auto& [key, entry] : _entries) {
        if (started >= count)
            break;
        // A file is recorded before the device is asked, so a file the device refuses is not
        // offered again. Only requests the device accepts count toward the limit.
        if (entry._texture || entry._file.empty() || !_decoding_ahead.insert(entry._file).second)
            continue;
        if (kernel::graphics_internal->DecodeAhead(entry._file.c_str()))
            ++started;
    }
    return started;
}

core::ref_ptr<ITexture> CTextureCache::GetTexture(const char* name, int flags)
{
    if (!name || !*name)
        return nullptr;
    // For an alias the flags play no part in the key, though they are used if the name has to be
    // loaded as a file.
    const std::string key = is_file_path(name) ? path_key(name, flags) : std::string(name);

    if (const auto found = _entries.find(key); found != _entries.end()) {
        load_if_missing(key, found->second);
        return found->second._texture;
    }
    core::ref_ptr<ITexture> texture = load(name, flags, key);
    // A failed load is not stored, so the next call tries again.
    if (texture)
        _entries[key] = STextureEntry{texture, 0, name, flags};
    return texture;
}

core::ref_ptr<ITexture> CTextureCache::GetGrayTexture(const core::ref_ptr<ITexture>& source)
{
    if (!source)
        return nullptr;
    if (source->IsGray())
        return source;
    // An unnamed source gets an empty key, so its gray copy is made on every call and never kept.
    const std::string key = source->GetName().empty() ? "" : gray_prefix + source->GetName();

    if (!key.empty()) {
        if (const auto found = _entries.find(key); found != _entries.end()) {
            // An entry whose copy was purged is remade from the source passed in.
            if (!found->second._texture)
                found->second._texture = kernel::graphics->CreateGrayTexture(source, key.c_str());
            return found->second._texture;
        }
    }
    core::ref_ptr<ITexture> gray = kernel::graphics->CreateGrayTexture(source, key.c_str());
    if (gray && !key.empty())
        _entries[key] = STextureEntry{gray, 0, "", 0};
    return gray;
}

bool CTextureCache::AddTexture(const core::ref_ptr<ITexture>& texture)
{
    if (!texture || texture->GetName().empty())
        return false;
    // This replaces any entry under the same name, a script alias included. Because the entry has
    // no file, Purge never drops it.
    _entries[texture->GetName()] = STextureEntry{texture, 0, "", 0};
    return true;
}

bool CTextureCache::RemoveTexture(const core::ref_ptr<ITexture>& texture)
{
    if (!texture || texture->GetName().empty())
        return false;
    // This erases by name, whatever texture that entry holds.
    return _entries.erase(texture->GetName()) != 0;
}

int CTextureCache::Purge()
{
    int released = 0;
    for (auto& [key, entry] : _entries) {
        if (entry._texture && can_remake(key, entry) && held_only_by_cache(*entry._texture)) {
            entry._texture = nullptr;
            ++released;
        }
    }
    return released;
}

void CTextureCache::Dump(int order)
{
    struct loaded {
        std::string name;
        int bytes;
    };
    std::vector<loaded> list;
    int total = 0;
    for (const auto& [key, entry] : _entries) {
        if (entry._texture) {
            const ITexture& texture = *entry._texture;
            // Size is estimated at four bytes per pixel. Gray copies and added textures are listed
            // with an empty name.
            list.push_back({entry._file, texture.GetWidth() * texture.GetHeight() * 4});
            total += list.back().bytes;
        }
    }
    // Order 1 sorts by name, and any other value sorts largest first; the stable sort keeps map
    // order among equal items.
    if (order == 1)
        std::stable_sort(list.begin(), list.end(),
                         [](const loaded& a, const loaded& b) { return a.name < b.name; });
    else
        std::stable_sort(list.begin(), list.end(),
                         [](const loaded& a, const loaded& b) { return a.bytes > b.bytes; });

    kernel::log->Print(1, true, "TEXTURES. Full size %d", total);
    for (const loaded& texture : list)
        kernel::log->Print(1, false, "%d\t: %s", texture.bytes, texture.name.c_str());
}

std::unique_ptr<ITextureCache> CreateTextureCache(const ResourcesDesc& desc,
                                                  const SCacheHandles& handles)
{
    return std::make_unique<CTextureCache>(desc._texture_script, desc._texture_preload,
                                           handles._xml);
}

} // namespace ovra::resources_impl
