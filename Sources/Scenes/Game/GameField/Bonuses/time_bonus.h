#pragma once

#include "Scenes/Game/GameField/Bonuses/bonus_base.h"

#include "core/timer.h"

namespace ovra {
class AEmitter;
class CSprite;
class CTransformEffect;
} // namespace ovra

// Adds seconds to the level clock: an hourglass (and an emitter with it) flies from the bonus's
// button to the time panel, the panel's water pours, and the seconds go in. It needs no cell
// and never holds the field. Cut short (the field hidden, the bonuses cleared), it adds its
// seconds at once: they are never lost.
class CTimeBonus : public TBonusKind<CTimeBonus> {
public:
    CTimeBonus(const ovra::CXmlNode& node, int type);
    CTimeBonus(const CTimeBonus& prototype, IBonusDataSource* source);
    ~CTimeBonus() override;

    bool IsValidTarget(int) const override { return true; }
    bool Activate(int cell) override;
    void Update(float dt) override;
    void Reset() override;
    void Pause() override { Reset(); }
    void Render() override;

private:
    enum Stage : int { FLYING, WAITING_TO_POUR, POURING, FINISHING };

    bool IsFlightOver() const;
    bool IsFinished() const;

    float _bonus_time;
    ovra::core::point _start_offset;
    ovra::core::point _end_offset;
    std::string _sprite_alias;
    std::string _emitter_alias;
    ovra::core::point _emitter_offset;
    boost::shared_ptr<const ovra::CTransformEffect> _flight_effect; // the prototype's, cloned
    uint32_t _pour_delay_ms;
    std::string _pour_sound;
    uint32_t _add_time_delay_ms;

    Stage _stage = FLYING;
    boost::shared_ptr<ovra::CSprite> _sprite;
    boost::shared_ptr<ovra::AEmitter> _emitter;
    ovra::core::timer<ovra::core::loop_clock> _pour_timer;
    // Runs the pour up to the seconds, then bounds the wait for the water to end.
    ovra::core::timer<ovra::core::loop_clock> _add_timer;
};
