/*
 * AEmitter is a named graphic object at a position. CMagicEmitter wraps a particle emitter that
 * engine::magic creates from that name. It forwards start, stop, interrupt and loop calls to that
 * emitter, along with the position, transparency, scale and angle changes that AGfxObject reports
 * through its hooks. When the magic engine is not valid or cannot create the emitter, every
 * forward does nothing and the queries return false.
 */
#include "objects/emitter.h"

#include "core/accessors.h"
#include "engine/magic.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace ovra {

AEmitter::AEmitter(const std::string& name, float x, float y)
    : AGfxObject(x, y, 0.0f, 0.0f, 0.0f, 0.0f, nullptr), _name(name)
{
}

// A null name becomes an empty string, so the string constructor always gets a valid argument.
AEmitter::AEmitter(const char* name, float x, float y) : AEmitter(std::string(name ? name : ""), x, y)
{
}

CMagicEmitter::CMagicEmitter(const std::string& name, float x, float y, bool start)
    : AEmitter(name, x, y)
{
    // Without a valid magic engine, _emitter stays empty and the object is an inert emitter.
    if (engine::magic.IsValid())
        _emitter.reset(engine::magic->CreateEmitter(name));
    if (!_emitter)
        return;
    // The emitter is placed at the constructor's coordinates straight away, because the base
    // constructor stores the position without calling OnPositionChanged.
    _emitter->SetPosition({x, y}, 0);
    if (start)
        _emitter->Start(false);
}

CMagicEmitter::CMagicEmitter(const char* name, float x, float y, bool start)
    : CMagicEmitter(std::string(name ? name : ""), x, y, start)
{
}

CMagicEmitter::~CMagicEmitter() = default;

void CMagicEmitter::Interrupt()
{
    if (_emitter)
        _emitter->Interrupt();
}

void CMagicEmitter::Stop()
{
    if (_emitter)
        _emitter->Stop();
}

void CMagicEmitter::Start(bool restart)
{
    if (_emitter)
        _emitter->Start(restart);
}

bool CMagicEmitter::IsActive()
{
    return _emitter && _emitter->IsActive();
}

void CMagicEmitter::SetLoopMode(bool loop)
{
    if (_emitter)
        _emitter->SetLoopMode(loop);
}

bool CMagicEmitter::GetLoopMode()
{
    return _emitter && _emitter->GetLoopMode();
}

boost::shared_ptr<AGfxObject> CMagicEmitter::Clone()
{
    const core::point& position = GetPosition();
    // Only the name, the position and whether the source is running carry over to the copy. Loop
    // mode, transparency, scale and angle start fresh.
    return boost::make_shared<CMagicEmitter>(GetName(), position.x, position.y, IsActive());
}

void CMagicEmitter::OnPositionChanged()
{
    if (_emitter)
        _emitter->SetPosition(GetPosition(), 0);
}

void CMagicEmitter::OnPositionChangedAsWhole()
{
    // This differs from OnPositionChanged only in the second argument passed to the emitter.
    if (_emitter)
        _emitter->SetPosition(GetPosition(), 1);
}

// The visible transparency includes the parent's fade, so particles fade with their dialog.
void CMagicEmitter::OnTransparencyChanged()
{
    if (_emitter)
        _emitter->SetAlpha(1.0f - std::clamp(GetTransparency(), 0.0f, 1.0f));
}

void CMagicEmitter::OnScaleChanged()
{
    if (!_emitter)
        return;
    const core::point factors = scale_factors(GetScale());
    // The emitter takes a single scale, so the two axis factors are averaged. Factors 2 and 1 give
    // 1.5.
    _emitter->SetScale((factors.x + factors.y) / 2.0f);
}

void CMagicEmitter::OnAngleChanged()
{
    if (_emitter)
        _emitter->SetDirection(GetAngle(), 0);
}

void CMagicEmitter::OnUpdate(float dt)
{
    // The frame time is widened to double for the emitter's update.
    if (_emitter)
        _emitter->Update(static_cast<double>(dt));
}

void CMagicEmitter::OnRender()
{
    if (_emitter)
        _emitter->Render();
}

} // namespace ovra
