#pragma once

#include "core/ref_ptr.h"
#include "kernel/audio.h"

#include <string>

namespace ovra {

// Music by alias, read from "Music" elements of music scripts and loaded on first use.
class IMusicCache {
public:
    // 0 for an empty path; a script that cannot be read still gets its id.
    virtual int LoadScript(const char* path) = 0;
    virtual bool UnloadScript(const char* path) = 0;
    virtual void Clear() = 0;
    // Music is only ever loaded on first use: always true.
    virtual bool LoadResources(int ignored) = 0;
    // Music is never purged: always 0.
    virtual int Purge() = 0;
    // Null for an empty alias. A known alias gets its script's default volume; any other name
    // is loaded as a file and kept under that name.
    virtual core::ref_ptr<IMusic> GetMusic(const char* alias) = 0;
    virtual ~IMusicCache() = default;

    core::ref_ptr<IMusic> GetMusic(const std::string& alias) { return GetMusic(alias.c_str()); }
};

} // namespace ovra
