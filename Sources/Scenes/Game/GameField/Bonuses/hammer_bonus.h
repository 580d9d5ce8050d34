#pragma once

#include "Scenes/Game/GameField/Bonuses/bonus_base.h"

// Strikes the clicked cell once, with power 1, in the first frame after it was applied.
class CHammerBonus : public TBonusKind<CHammerBonus> {
public:
    // "expl_alias": the explosion on the struck cell.
    CHammerBonus(const ovra::CXmlNode& node, int type);
    CHammerBonus(const CHammerBonus& prototype, IBonusDataSource* source);

    bool IsValidTarget(int cell) const override { return IsHittableCell(cell); }
    bool Activate(int cell) override;
    void Update(float dt) override;
    void Render() override {}

private:
    std::string _expl_alias;
    int _cell = -1;
};
