#pragma once

#include "core/ref_ptr.h"
#include "kernel/audio.h"

#include <string>

namespace ovra {

struct SMusicDucking;

// Sounds by alias, loaded by group.
class ISoundCache {
public:
    virtual int LoadScript(const char* path) = 0;
    virtual bool UnloadScript(const char* path) = 0;
    virtual void Clear() = 0;
    // group -1: every group; true when the call loaded at least one sound.
    virtual bool LoadResources(int group) = 0;
    virtual bool FreeResources(int group) = 0;
    virtual int Purge() = 0;
    virtual core::ref_ptr<ISound> GetSound(const char* alias, SMusicDucking* ducking) = 0;
    virtual ~ISoundCache() = default;

    core::ref_ptr<ISound> GetSound(const std::string& alias, SMusicDucking* ducking)
    {
        return GetSound(alias.c_str(), ducking);
    }
};

} // namespace ovra
