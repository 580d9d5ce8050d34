#pragma once

#include "Scenes/Game/GameField/Bonuses/bonus_base.h"

#include "core/timer.h"

// Strikes every chip of the clicked chip's type: the explosions show when it is applied, the
// strikes follow "expl_delay" later. The cells are chosen once, at the application; the field
// holds still (no fall, no refill) until the strikes are done.
class CStarBonus : public TBonusKind<CStarBonus> {
public:
    // "expl_alias": the explosion on each chosen cell; "expl_delay": seconds from the
    // explosions to the strikes (1 by default).
    CStarBonus(const ovra::CXmlNode& node, int type);
    CStarBonus(const CStarBonus& prototype, IBonusDataSource* source);

    bool IsValidTarget(int cell) const override { return IsStrikeCell(cell); }
    bool Activate(int cell) override;
    void GetTargetCells(int cell, std::vector<int>& out) const override;
    bool IsBlocking() const override { return IsActive(); }
    void Update(float dt) override;
    void Render() override {}

private:
    // The strike cells holding a chip of the cell's type, in ascending order.
    void CollectSameType(int cell, std::vector<int>& out) const;

    std::string _expl_alias;
    uint32_t _expl_delay_ms = 1000;
    ovra::core::timer<ovra::core::loop_clock> _timer;
    std::vector<int> _cells;
};
