#pragma once

#include "core/ref_ptr.h"
#include "engine/engine_desc.h"
#include "kernel/texture.h"
#include "resources/caches/impl/cache_handles.h"
#include "resources/caches/impl/resource_cache.h"
#include "resources/texture_cache.h"

#include <memory>
#include <set>
#include <string>

namespace ovra::resources_impl {

struct STextureEntry {
    core::ref_ptr<ITexture> _texture; // null until loaded and after a purge
    int _script = 0;
    std::string _file; // empty for gray copies and added textures
    int _flags = 0;    // ETextureFlags, handed to the device unchanged
};

// Textures by key: a script alias as written, a normalised file path with its flags, or
// "(GRAY)" and the source's name for a gray copy. Every loaded texture carries its key as its
// name.
class CTextureCache : public CResourceCache<ITextureCache, STextureEntry> {
public:
    CTextureCache(const std::string& script, bool preload,
                  core::singleton_ref<IXmlCache> xml_cache);

    bool LoadResources(const char* script) override;
    int DecodeAhead(int count) override;
    int Purge() override;
    void Dump(int order) override;
    using ITextureCache::GetTexture;
    core::ref_ptr<ITexture> GetTexture(const char* name, int flags) override;
    core::ref_ptr<ITexture> GetGrayTexture(const core::ref_ptr<ITexture>& source) override;
    bool AddTexture(const core::ref_ptr<ITexture>& texture) override;
    bool RemoveTexture(const core::ref_ptr<ITexture>& texture) override;

private:
    void ReadElements(const CXmlFile& document, int id) override;

    std::set<std::string> _decoding_ahead; // files handed to the device to decode ahead
};

std::unique_ptr<ITextureCache> CreateTextureCache(const ResourcesDesc& desc,
                                                  const SCacheHandles& handles);

} // namespace ovra::resources_impl
