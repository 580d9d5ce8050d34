/*
 * Moves a time bonus through four stages in Update. The hourglass sprite, and an optional emitter
 * with it, flies along a three-point path. After the pour delay the time panel's water starts.
 * After the add delay the seconds go in. The bonus then waits for the animation and the water to
 * settle. Activate builds each flight from a clone of the shared prototype effect. Reset gives any
 * seconds not yet added and stops the water, so the bonus can be cut short at any stage without
 * losing time.
 */
#include "Scenes/Game/GameField/Bonuses/time_bonus.h"

#include "Scenes/Game/GameField/chips_settings.h"
#include "running_effects.h"

#include "core/accessors.h"
#include "effects/transform_effect.h"
#include "engine/media.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"
#include "xml/xml_node.h"

namespace {

// A clone of the flight along the spline start, middle, end.
boost::shared_ptr<ovra::CTransformEffect> FlightAlong(const ovra::CTransformEffect& flight,
                                                      const std::vector<ovra::core::point>& path)
{
    // The clone keeps the prototype's shared effect untouched, so every flight gets its own
    // absolute path while the prototype holds none.
    auto effect = boost::make_shared<ovra::CTransformEffect>(flight);
    effect->SetPath(ovra::CTransformEffect::ABSOLUTE, path, false);
    return effect;
}

} // namespace

CTimeBonus::CTimeBonus(const ovra::CXmlNode& node, int type)
    : TBonusKind(node, type), _bonus_time(node.GetFloat("bonus_time", 0.0f))
{
    // The offsets, the sprite and emitter aliases and the transform effect all come from the same
    // "Flight" element. Absent offsets read as zero points.
    const ovra::CXmlNode flight = node.SelectNode("Flight");
    _start_offset = flight.GetPoint("start_offset", {});
    _end_offset = flight.GetPoint("end_offset", {});
    _sprite_alias = flight.GetString("sprite");
    _emitter_alias = flight.GetString("emitter");
    _emitter_offset = flight.GetPoint("emitter_offset", {});
    _flight_effect = boost::make_shared<ovra::CTransformEffect>(flight);
    const ovra::CXmlNode pour = node.SelectNode("Pour");
    _pour_delay_ms = WaitMs(pour.GetFloat("pour_delay", 0.0f));
    _pour_sound = pour.GetString("pour_sound");
    _add_time_delay_ms = WaitMs(pour.GetFloat("add_time_delay", 0.0f));
}

// The flight effect pointer is shared with the prototype, not copied; it is only ever cloned in
// Activate, so sharing it is harmless.
CTimeBonus::CTimeBonus(const CTimeBonus& prototype, IBonusDataSource* source)
    : TBonusKind(prototype, source), _bonus_time(prototype._bonus_time),
      _start_offset(prototype._start_offset), _end_offset(prototype._end_offset),
      _sprite_alias(prototype._sprite_alias), _emitter_alias(prototype._emitter_alias),
      _emitter_offset(prototype._emitter_offset), _flight_effect(prototype._flight_effect),
      _pour_delay_ms(prototype._pour_delay_ms), _pour_sound(prototype._pour_sound),
      _add_time_delay_ms(prototype._add_time_delay_ms)
{
}

CTimeBonus::~CTimeBonus() = default;

// The cell is ignored. The middle point lies straight above or below the start, halfway to the
// end's height, so the path leaves vertically and then bends. Example: start (100, 500) and end
// (700, 100) give middle (100, 300).
bool CTimeBonus::Activate(int)
{
    const ovra::core::point start = _data_source->GetGameValueTarget(GetType()) + _start_offset;
    const ovra::core::point end = _data_source->GetTimeTarget() + _end_offset;
    const ovra::core::point middle(start.x, (start.y + end.y) / 2.0f);
    // The emitter follows the sprite's path shifted by the emitter offset, so it keeps a fixed
    // distance from the hourglass.
    if (!_emitter_alias.empty()) {
        const ovra::core::point from = start + _emitter_offset;
        _emitter = ovra::engine::particles->CreateEmitter(_emitter_alias, from.x, from.y, true);
        // If the emitter cannot be created, the sprite flies alone.
        if (_emitter) {
            _emitter->AddEffect(FlightAlong(
                *_flight_effect, {from, middle + _emitter_offset, end + _emitter_offset}));
            _emitter->ForEachEffect(-1, &ovra::AEffect::Start);
        }
    }
    _sprite = boost::make_shared<ovra::CSprite>(
        ovra::resources::sprite_cache->GetSprite(_sprite_alias), start.x, start.y);
    _sprite->AddEffect(FlightAlong(*_flight_effect, {start, middle, end}));
    if (_sprite->GetAnimation())
        _sprite->StartAnimation();
    _sprite->ForEachEffect(-1, &ovra::AEffect::Start);
    // Always succeeds.
    _stage = FLYING;
    return true;
}

// Activate always creates the sprite, so the sprite's effects decide when the flight is over. The
// emitter is only consulted when there is no sprite.
bool CTimeBonus::IsFlightOver() const
{
    if (_sprite)
        return !HasRunningEffect(*_sprite);
    return !_emitter || !HasRunningEffect(*_emitter);
}

bool CTimeBonus::IsFinished() const
{
    const bool settled = (!_sprite || !_sprite->IsAnimationPlaying()) &&
                         !_data_source->IsTimeWaterActive();
    // A water or animation that loops would hold the bonus for ever: after the pour's own
    // length once more the bonus ends anyway, and its Reset stops the water.
    return settled || _add_timer.IsExpired();
}

void CTimeBonus::Update(float dt)
{
    // An idle bonus neither animates nor advances.
    if (!IsActive())
        return;
    if (_emitter)
        _emitter->Update(dt);
    if (_sprite)
        _sprite->Update(dt);
    // Every case returns, so at most one stage changes per frame.
    switch (_stage) {
    case FLYING:
        if (IsFlightOver()) {
            _pour_timer.Start(_pour_delay_ms);
            _stage = WAITING_TO_POUR;
        }
        return;
    case WAITING_TO_POUR:
        if (_pour_timer.IsExpired()) {
            _data_source->StartTimeWater();
            if (!_pour_sound.empty())
                ovra::engine::media->PlaySound(_pour_sound);
            // The same timer first measures the pour up to the seconds, then is restarted in
            // POURING to bound the wait in FINISHING. Example: with a 2000 ms add delay, the
            // seconds go in 2 s after the water starts, and the bonus ends at most 2 s later.
            _add_timer.Start(_add_time_delay_ms);
            _stage = POURING;
        }
        return;
    case POURING:
        if (_add_timer.IsExpired()) {
            _data_source->AddTime(_bonus_time);
            _add_timer.Start(_add_time_delay_ms);
            _stage = FINISHING;
        }
        return;
    case FINISHING:
        if (IsFinished())
            Reset();
        return;
    }
}

// In FINISHING the seconds were already added by Update, so adding them here would count them
// twice. Stage and timers go back to their start so the instance can be activated again.
void CTimeBonus::Reset()
{
    // Only a bonus at work holds seconds still to give.
    if (IsActive() && _stage != FINISHING)
        _data_source->AddTime(_bonus_time);
    if (_data_source)
        _data_source->StopTimeWater();
    _stage = FLYING;
    _pour_timer.Stop();
    _add_timer.Stop();
    ABonus::Reset();
}

void CTimeBonus::Render()
{
    // The emitter is drawn first, so the hourglass is painted over it.
    if (_emitter)
        _emitter->Render();
    if (_sprite)
        _sprite->Render();
}
