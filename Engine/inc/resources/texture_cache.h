#pragma once

#include "core/ref_ptr.h"
#include "kernel/texture.h"

#include <string>

namespace ovra {

// Named textures: script aliases, file paths and gray copies, loaded on first use and kept
// until purged.
class ITextureCache {
public:
    virtual int LoadScript(const char* path) = 0;
    virtual bool UnloadScript(const char* path) = 0;
    virtual void Clear() = 0;
    // Loads the textures of one script (null: of every entry) that are not loaded yet; false
    // when the script is not loaded.
    virtual bool LoadResources(const char* script) = 0;
    // Has the device decode up to `count` more of the scripts' textures that are not loaded
    // yet, ahead of their loads; how many it decoded (0: none is left).
    virtual int DecodeAhead(int count) = 0;
    // Releases every texture nobody but the cache holds; returns how many.
    virtual int Purge() = 0;
    // Logs the loaded textures: order 1 by file name, any other by size, largest first.
    virtual void Dump(int order) = 0;
    // An alias, or a file path (a name holding ':', '\\', '/' or '.'), loaded with the flags of
    // ETextureFlags. Null on failure.
    virtual core::ref_ptr<ITexture> GetTexture(const char* name, int flags) = 0;
    virtual core::ref_ptr<ITexture> GetGrayTexture(const core::ref_ptr<ITexture>& source) = 0;
    // Keeps the texture under its own name.
    virtual bool AddTexture(const core::ref_ptr<ITexture>& texture) = 0;
    virtual bool RemoveTexture(const core::ref_ptr<ITexture>& texture) = 0;
    virtual ~ITextureCache() = default;

    core::ref_ptr<ITexture> GetTexture(const std::string& name, int flags)
    {
        return GetTexture(name.c_str(), flags);
    }
};

} // namespace ovra
