#pragma once

#include "Scenes/Game/Depots/chip_flight_desc.h"
#include "Scenes/Game/GameField/Bonuses/bonus_base.h"

#include "core/timer.h"

namespace ovra {
class AEmitter;
class CTransformEffect;
} // namespace ovra

class CFlyingChip;

// Explodes in two waves: it strikes a pattern around the clicked cell, then, after a delay,
// balls fly from there to target cells and, once every ball has landed, a second pattern is
// struck around each target. The field holds still from the first strike to the last.
class CSuperBombBonus : public TBonusKind<CSuperBombBonus> {
public:
    CSuperBombBonus(const ovra::CXmlNode& node, int type);
    CSuperBombBonus(const CSuperBombBonus& prototype, IBonusDataSource* source);
    ~CSuperBombBonus() override;

    bool IsValidTarget(int cell) const override { return IsHittableCell(cell); }
    bool IsBlocking() const override { return IsActive(); }
    // The primary pattern, then the secondary pattern around every flight target.
    void GetTargetCells(int cell, std::vector<int>& out) const override;
    bool Activate(int cell) override;
    void Update(float dt) override;
    void Render() override;

private:
    // One ball on its way to a target cell; cell -1 once it lost its target.
    struct BallFlight {
        int cell = -1;
        boost::shared_ptr<CFlyingChip> chip;
        boost::shared_ptr<ovra::AEmitter> tail;
        boost::shared_ptr<ovra::AEmitter> finish;
        bool flying = true;
    };

    void Launch();
    void LaunchBall(int target);
    // One frame of every flight; true when all have landed (or lost their targets) and their
    // finishing emitters are over.
    bool UpdateFlights(float dt);
    void Land(BallFlight& flight);
    // The resting chip nearest to the cell (the lower index of two as near), or -1.
    int NearestHittableCell(int cell) const;
    void StrikeSecondWave();

    int _cell = -1;
    std::string _expl_alias;
    std::string _secondary_expl_alias;
    CellShape _primary_shape;
    CellShape _secondary_shape;
    CellShape _flight_targets;
    int _flying_ball;
    uint32_t _delay_before_start_fly_ms;
    ChipFlightDesc _flight;
    boost::shared_ptr<const ovra::CTransformEffect> _flight_effect; // the prototype's, cloned

    std::vector<BallFlight> _flights;
    ovra::core::timer<ovra::core::loop_clock> _timer;
    boost::shared_ptr<ovra::AEmitter> _explosion;
};
