/*
 * Runs one chip's flight. Update advances the sprite's effects and measures how far the sprite
 * moved this frame; whenever that distance passes the tail's step length, it drops a fading copy.
 * Once the sprite's effects have ended, it credits the player. The trail copies run their own
 * effects and are erased as soon as none is running, so they can outlive the chip.
 */
#include "flying_chip.h"

#include "User/user.h"
#include "depot_providers.h"
#include "linear_effects.h"
#include "running_effects.h"

#include "objects/sprite.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

void CFlyingChip::Start(boost::shared_ptr<ovra::CSprite> sprite, int amount, int counter,
                        const ChipFlightTail& tail)
{
    _sprite = std::move(sprite);
    _trail.clear();
    _amount = amount;
    _counter = counter;
    _tail = tail;
    _travelled = 0.0f;
    _credited = false;
    if (_sprite)
        _sprite->ForEachEffect(-1, &ovra::AEffect::Start);
}

void CFlyingChip::Update(float dt)
{
    if (_sprite) {
        const ovra::core::point from = _sprite->GetPosition();
        _sprite->Update(dt);
        const ovra::core::point to = _sprite->GetPosition();
        _travelled += std::hypot(to.x - from.x, to.y - from.y);
        // One copy a frame at most; the distance beyond it is dropped in whole steps. Without
        // a positive step there is no trail, rather than a copy every frame.
        if (_tail.step_length > 0.0f && _travelled >= _tail.step_length) {
            LeaveTrailCopy();
            // Only the remainder is kept: with a step of 10 and 25 travelled, one copy is left and
            // 5 carries over.
            _travelled = std::fmod(_travelled, _tail.step_length);
        }
    }
    // Checked every frame after the move; the flag in Credit keeps a repeated arrival from adding
    // twice.
    if (IsFinished())
        Credit();
    UpdateTrail(dt);
}

void CFlyingChip::Render()
{
    for (const auto& copy : _trail)
        copy->Render();
    if (_sprite)
        _sprite->Render();
}

bool CFlyingChip::IsFinished() const { return !_sprite || !HasRunningEffect(*_sprite); }

void CFlyingChip::Credit()
{
    if (_credited)
        return;
    _credited = true;
    if (CUser* user = user_holder.Get())
        user->AddCounter(_counter, _amount);
}

void CFlyingChip::LeaveTrailCopy()
{
    // Copies the sprite at its current place and strips the moving effects, so the copy stays put
    // while its own fade and optional scale run.
    auto copy = boost::make_shared<ovra::CSprite>(*_sprite);
    copy->RemoveAllEffects();
    copy->AddEffect(boost::make_shared<CTransparencyEffect>(
        _tail.duration, _tail.transparency_start, _tail.transparency_end, true, true));
    if (_tail.scale_start != 0.0f || _tail.scale_end != 0.0f)
        copy->AddEffect(boost::make_shared<CScaleEffect>(0.0f, _tail.duration, _tail.scale_start,
                                                         _tail.scale_end, true, true));
    _trail.push_back(std::move(copy));
}

void CFlyingChip::UpdateTrail(float dt)
{
    for (const auto& copy : _trail)
        copy->Update(dt);
    std::erase_if(_trail, [](const auto& copy) { return !HasRunningEffect(*copy); });
}
