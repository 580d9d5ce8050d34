#pragma once

#include "core/geometry.h"
#include "core/singleton.h"

#include <string>

namespace ovra {

// One playing emitter of the particle back end.
class IMagicEmitter {
public:
    // Stops emitting; the living particles finish.
    virtual void Interrupt() = 0;
    // Stops at once and rewinds.
    virtual void Stop() = 0;
    virtual void Start(bool restart) = 0;
    virtual bool IsActive() = 0;
    virtual void SetLoopMode(bool loop) = 0;
    virtual bool GetLoopMode() = 0;
    // mode 1 moves the living particles with the emitter; any other only where new ones appear.
    virtual void SetPosition(const core::point& position, int mode) = 0;
    virtual void SetDirection(float angle, int mode) = 0;
    virtual void SetScale(float scale) = 0;
    virtual void SetAlpha(float alpha) = 0;
    virtual void SetRandomMode(int mode) = 0;
    virtual void Update(double dt) = 0;
    virtual void Render() = 0;
    virtual ~IMagicEmitter() = default;
};

// The particle back end: effect files named by a resource script, emitters copied by name.
class IMagic {
public:
    // OpenScript, then every file at once.
    virtual void Load(const char* script) = 0;
    // Returns the number of effect files the script names.
    virtual int OpenScript(const char* script) = 0;
    // Opens the next effect files up to that count; after the last builds atlases and names.
    // Returns how many files of the script are done; once the last is done the script is
    // closed, and further calls do nothing and return 0.
    virtual int LoadFiles(int upto) = 0;
    IMagicEmitter* CreateEmitter(const std::string& name) { return CreateEmitter(name.c_str()); }
    // A new emitter owned by the caller, or null.
    virtual IMagicEmitter* CreateEmitter(const char* name) = 0;
    bool HasEmitter(const std::string& name) { return HasEmitter(name.c_str()); }
    virtual bool HasEmitter(const char* name) = 0;
    virtual char GetSignature() const = 0;
    virtual ~IMagic() = default;
};

// A second particle back end that has nothing.
class IPyro {
public:
    IMagicEmitter* CreateEmitter(const std::string& name) { return CreateEmitter(name.c_str()); }
    virtual IMagicEmitter* CreateEmitter(const char* name) = 0;
    bool HasEmitter(const std::string& name) { return HasEmitter(name.c_str()); }
    virtual bool HasEmitter(const char* name) = 0;
    virtual bool IsAvailable() = 0;
    virtual ~IPyro() = default;
};

struct MagicDesc;

namespace engine_impl {

class IMagicProvider : public core::ISingleton {
public:
    virtual core::singleton_ref<IMagic> GetMagic() = 0;
};

class IPyroProvider : public core::ISingleton {
public:
    virtual core::singleton_ref<IPyro> GetPyro() = 0;
};

core::singleton_ref<IPyroProvider> CreateEmptyPyroSystem();
core::singleton_ref<IMagicProvider> CreateMagicSystem(const MagicDesc& desc);

} // namespace engine_impl
} // namespace ovra
