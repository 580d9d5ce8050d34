#pragma once

#include "Scenes/Game/GameField/Bonuses/bonus_base.h"

// Strikes its shape around the clicked cell, each shape cell with its own power, in the first
// frame after it was applied. Shape cells past the field's edges or a row's end, frozen or
// without a resting chip are left alone.
class CBombBonus : public TBonusKind<CBombBonus> {
public:
    // "expl_alias": one explosion on the clicked cell; "Shape": the struck cells.
    CBombBonus(const ovra::CXmlNode& node, int type);
    CBombBonus(const CBombBonus& prototype, IBonusDataSource* source);

    bool IsValidTarget(int cell) const override { return IsHittableCell(cell); }
    bool Activate(int cell) override;
    void GetTargetCells(int cell, std::vector<int>& out) const override;
    void Update(float dt) override;
    void Render() override {}

private:
    std::string _expl_alias;
    CellShape _shape;
    int _cell = -1;
};
