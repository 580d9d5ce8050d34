#pragma once

#include "core/ref_ptr.h"
#include "kernel/audio.h"
#include "resources/music_ducking.h"

#include <string>

namespace ovra {

// Samples by alias, read from "Sample" elements of sound scripts and loaded on first use or by
// preload group. Each alias carries its default volume, pan and speed and its music ducking.
class ISoundCache {
public:
    // 0 for an empty path; a script that cannot be read still gets its id.
    virtual int LoadScript(const char* path) = 0;
    virtual bool UnloadScript(const char* path) = 0;
    virtual void Clear() = 0;
    // group -1: every group; true when the call loaded at least one sound.
    virtual bool LoadResources(int group) = 0;
    virtual bool FreeResources(int group) = 0;
    // Releases the sounds of entries outside every group; returns how many.
    virtual int Purge() = 0;
    // Null for an empty alias. A known alias copies its ducking into *ducking (when given);
    // any other name is loaded as a file and kept under that name, leaving *ducking alone.
    virtual core::ref_ptr<ISound> GetSound(const char* alias, SMusicDucking* ducking) = 0;
    virtual ~ISoundCache() = default;

    core::ref_ptr<ISound> GetSound(const std::string& alias, SMusicDucking* ducking = nullptr)
    {
        return GetSound(alias.c_str(), ducking);
    }
};

} // namespace ovra
