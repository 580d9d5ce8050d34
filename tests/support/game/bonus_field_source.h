#pragma once

#include "Scenes/Game/GameField/Bonuses/bonus_field_source.h"
#include "Scenes/Game/GameField/explosion_container.h"
#include "Scenes/Game/GameField/tiles_field.h"

#include <map>
#include <string>
#include <vector>

class CChipsField;
class CFlyingChip;

// The field as the bonuses see it, for the bonuses' tests: the cell and chip queries answer from
// a real chips layer (and an empty tiles layer) as the field's do; strikes, time, the time-bonus
// emitter, flights and bonus uses are recorded for the test to read, as the field would receive
// them.
class BonusFieldSource : public ABonusFieldSource {
public:
    struct Hit {
        int cell;
        int power;
        bool operator==(const Hit&) const = default;
    };

    explicit BonusFieldSource(CChipsField& chips) : ABonusFieldSource(chips, _tiles) {}

    bool HitCell(int cell, int power) override;
    // The point the test set for the id, or (0, 0).
    ovra::core::point GetGameValueTarget(int id) const override;
    ovra::core::point GetTimeTarget() const override { return time_target; }
    void StartTimeWater() override { time_water = true; }
    void StopTimeWater() override { time_water = false; }
    bool IsTimeWaterActive() const override { return time_water; }
    void AddTime(float seconds) override { added_time += seconds; }
    void OnBonusUsed(int index) override { used.push_back(index); }
    void AddFlyingChip(const boost::shared_ptr<CFlyingChip>& chip) override;

    std::vector<Hit> hits;
    std::vector<int> used; // bonus indexes, in order
    float added_time = 0.0f;
    bool time_water = false;
    ovra::core::point time_target;
    std::map<int, ovra::core::point> value_targets;
    std::vector<boost::shared_ptr<CFlyingChip>> flights;

private:
    CTilesField _tiles;
};

// The field's explosion receiver, recording what was shown where.
class ExplosionRecorder : public IExplosionContainer {
public:
    struct Explosion {
        std::string alias;
        int cell; // -1 for one at a point
        ovra::core::point at;
        bool operator==(const Explosion&) const = default;
    };

    void AddExplosion(const std::string& alias, float x, float y, float) override
    {
        explosions.push_back({alias, -1, {x, y}});
    }
    void AddExplosionAtCell(const std::string& alias, int cell, float) override
    {
        explosions.push_back({alias, cell, {}});
    }

    std::vector<Explosion> explosions;
};
