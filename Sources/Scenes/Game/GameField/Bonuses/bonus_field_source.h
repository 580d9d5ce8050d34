#pragma once

#include "Scenes/Game/GameField/Bonuses/bonus_data_source.h"

class CChipsField;
class CTilesField;

// The cell and chip queries of the bonuses' view of the field, answered from the field's chips
// and tiles layers: what a cell holds is the layers' word. Whoever implements the rest (the
// field) gives the layers, which must outlive this part; an index outside the field, negative
// ones included, is answered with false or 0.
class ABonusFieldSource : public IBonusDataSource {
public:
    bool IsCellActive(int cell) const override;
    bool HasTile(int cell) const override;
    bool IsCellMarked(int cell) const override;
    bool HasHittableChip(int cell) const override;
    bool IsMultiChip(int cell) const override;
    bool IsBombChip(int cell) const override;
    bool IsChipLocked(int cell) const override;
    bool IsCellFrozen(int cell) const override;
    void StartChipChange(int cell, int type) override;
    int GetChipType(int cell) const override;

protected:
    // The layers may still be under construction: they are only read later.
    ABonusFieldSource(CChipsField& chips, const CTilesField& tiles) : _chips(chips), _tiles(tiles)
    {
    }
    ~ABonusFieldSource() = default;

private:
    CChipsField& _chips;
    const CTilesField& _tiles;
};
