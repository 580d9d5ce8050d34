#pragma once

#include "Scenes/Game/GameField/Bonuses/bonus.h"
#include "Scenes/Game/GameField/Bonuses/bonus_data_source.h"
#include "Scenes/Game/GameField/cell_shape.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace ovra {
class CXmlNode;
}

// What every bonus has: the field it works on, its sound, cursor, flight offset, type id and
// active flag, and the cell tests the kinds share.
//
// A bonus exists as a prototype, read from its element of the bonus settings and never applied
// (no data source), and as the clones the prototype makes for the field, each used once.
class ABonus : public IBonus {
public:
    const std::string& GetCursor() const override { return _cursor; }
    ovra::core::point GetDestOffset() const override { return _dest_offset; }
    int GetType() const override { return _type; }
    // A clone at a cell that plays (or at no cell) that suits the kind.
    bool CanApply(int cell) const override;
    // Starts the bonus once: Activate, then its sound.
    bool Apply(int cell) override;
    bool IsActive() const override { return _active; }
    void GetTargetCells(int cell, std::vector<int>& out) const override;
    bool IsBlocking() const override { return false; }
    void Reset() override;
    void Pause() override {}
    void Resume() override {}

    // The cell suits this kind (cell -1: the kind needs no cell).
    virtual bool IsValidTarget(int cell) const = 0;
    // The kind's own start; false refuses the application.
    virtual bool Activate(int cell);
    // A fresh bonus with this one's settings, working on the source.
    virtual boost::shared_ptr<IBonus> Clone(IBonusDataSource* source) const = 0;

protected:
    // A prototype from its element ("sound", "cursor", "dest_offset"); a missing element gives
    // the defaults.
    ABonus(const ovra::CXmlNode& node, int type);
    // A clone: the prototype's settings, bound to the source, not active.
    ABonus(const ABonus& prototype, IBonusDataSource* source);
    ABonus(const ABonus&) = delete;
    ABonus& operator=(const ABonus&) = delete;

    // A resting chip in a cell that is not frozen.
    bool IsHittableCell(int cell) const;
    // A hittable cell whose chip is not a bomb ball.
    bool IsStrikeCell(int cell) const;
    // The cell of the shape cell relative to the cell, or -1 past the field's edges and row
    // ends.
    static int ShapeCellAt(int cell, const ShapeCell& offset);
    // A cell to strike and how hard.
    struct CellStrike {
        int cell;
        int power;
    };
    // The hittable cells of the shape around the cell, in shape order, each with its power.
    std::vector<CellStrike> HittableShapeCells(int cell, const CellShape& shape) const;
    // The cells of the level in play (0 without one).
    static int CellCount();
    // Explosions through the field's explosion receiver; nothing without one.
    static void ExplodeAtCell(int cell, const std::string& alias);
    static void ExplodeAt(const ovra::core::point& point, const std::string& alias);

    IBonusDataSource* const _data_source; // not owned; null in a prototype

private:
    std::string _sound;
    std::string _cursor;
    ovra::core::point _dest_offset;
    int _type = 0;
    bool _active = false;
};

// A bonus kind's clone: Kind(const Kind& prototype, IBonusDataSource* source) copies the
// kind's settings and leaves its run-time state fresh.
template <class Kind>
class TBonusKind : public ABonus {
public:
    boost::shared_ptr<IBonus> Clone(IBonusDataSource* source) const override
    {
        return boost::make_shared<Kind>(static_cast<const Kind&>(*this), source);
    }

protected:
    using ABonus::ABonus;
};
