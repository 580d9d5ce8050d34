#pragma once

#include "core/ref_ptr.h"
#include "kernel/audio.h"

#include <string>

namespace ovra {

// Music by alias.
class IMusicCache {
public:
    virtual int LoadScript(const char* path) = 0;
    virtual bool UnloadScript(const char* path) = 0;
    virtual void Clear() = 0;
    virtual bool LoadResources(int ignored) = 0;
    virtual int Purge() = 0;
    virtual core::ref_ptr<IMusic> GetMusic(const char* alias) = 0;
    virtual ~IMusicCache() = default;

    core::ref_ptr<IMusic> GetMusic(const std::string& alias) { return GetMusic(alias.c_str()); }
};

} // namespace ovra
