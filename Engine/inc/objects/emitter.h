#pragma once

#include "objects/gfx_object.h"

#include <memory>
#include <string>

namespace ovra {

class IMagicEmitter;

// A particle effect as a graphic object: positioned, moved, scaled, turned and faded like any
// other object. Its base size stays 0.
class AEmitter : public AGfxObject {
public:
    AEmitter(const std::string& name, float x, float y);
    AEmitter(const char* name, float x, float y);

    const std::string& GetName() const { return _name; }

    virtual int GetKind() = 0;
    virtual void Interrupt() = 0;
    virtual void Stop() = 0;
    virtual void Start(bool restart) = 0;
    virtual bool IsActive() = 0;
    virtual void SetLoopMode(bool loop) = 0;
    virtual bool GetLoopMode() = 0;

private:
    std::string _name;
};

// An emitter over one emitter of the particle back end; an effect the back end does not know
// gives an object that draws nothing.
class CMagicEmitter : public AEmitter {
public:
    CMagicEmitter(const std::string& name, float x, float y, bool start);
    CMagicEmitter(const char* name, float x, float y, bool start);
    ~CMagicEmitter() override;

    int GetKind() override { return 2; }
    void Interrupt() override;
    void Stop() override;
    void Start(bool restart) override;
    bool IsActive() override;
    void SetLoopMode(bool loop) override;
    bool GetLoopMode() override;

    bool IsAnimating() override { return IsActive(); }
    boost::shared_ptr<AGfxObject> Clone() override;

protected:
    void OnPositionChanged() override;
    void OnPositionChangedAsWhole() override;
    void OnTransparencyChanged() override;
    void OnScaleChanged() override;
    void OnAngleChanged() override;
    void OnRestart() override { Start(true); }
    void OnUpdate(float dt) override;
    void OnRender() override;

private:
    std::unique_ptr<IMagicEmitter> _emitter;
};

} // namespace ovra
