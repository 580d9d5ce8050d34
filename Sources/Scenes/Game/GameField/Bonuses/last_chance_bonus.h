#pragma once

#include "Scenes/Game/GameField/Bonuses/bonus_base.h"
#include "Scenes/Game/GameField/Bonuses/strike_set.h"

namespace ovra {
class AEmitter;
}

// The game's own rescue in blitz when the clock is nearly out: a splash plays, then cells
// chosen as the lightning chooses them are struck, each with a pattern around it. It needs no
// cell and never holds the field.
class CLastChanceBonus : public TBonusKind<CLastChanceBonus> {
public:
    // The lightning's attributes, "Splash" ("emitter", "offset": a field point) and "Shape".
    CLastChanceBonus(const ovra::CXmlNode& node, int type);
    CLastChanceBonus(const CLastChanceBonus& prototype, IBonusDataSource* source);
    ~CLastChanceBonus() override;

    bool IsValidTarget(int) const override { return true; }
    bool Activate(int cell) override;
    void Update(float dt) override;
    void Render() override;

private:
    void Strike(int cell);

    std::string _splash_emitter;
    ovra::core::point _splash_offset;
    CStrikeSet::Settings _settings;
    CellShape _shape;

    boost::shared_ptr<ovra::AEmitter> _splash;
    CStrikeSet _strikes;
};
