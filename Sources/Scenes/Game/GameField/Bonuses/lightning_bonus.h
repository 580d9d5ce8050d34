#pragma once

#include "Scenes/Game/GameField/Bonuses/bonus_base.h"
#include "Scenes/Game/GameField/Bonuses/strike_set.h"

// Strikes cells chosen at random, cells with puzzle tiles first, each once after a random delay
// with its own emitter. It needs no cell and never holds the field.
class CLightningBonus : public TBonusKind<CLightningBonus> {
public:
    // "expl_alias", "total_kills", "puzzle_kills", "start_disperse", "expl_offset".
    CLightningBonus(const ovra::CXmlNode& node, int type);
    CLightningBonus(const CLightningBonus& prototype, IBonusDataSource* source);

    bool IsValidTarget(int) const override { return true; }
    bool Activate(int cell) override;
    void Update(float dt) override;
    void Render() override { _strikes.Render(); }

private:
    CStrikeSet::Settings _settings;
    CStrikeSet _strikes;
};
