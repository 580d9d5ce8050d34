#pragma once

#include "Scenes/Game/GameField/Bonuses/bonus_base.h"

#include "core/ref_ptr.h"

#include <array>
#include <set>

namespace ovra {
class AEmitter;
class IChannel;
} // namespace ovra

// Strikes the clicked cell and sends four fireballs from it, left, right, up and down; each
// runs to the last cell before one that is inactive, never held a chip or is frozen (and stops
// at the end of its row), striking every chip its front passes. The field holds still while a
// fireball runs.
class CFireBallBonus : public TBonusKind<CFireBallBonus> {
public:
    CFireBallBonus(const ovra::CXmlNode& node, int type);
    CFireBallBonus(const CFireBallBonus& prototype, IBonusDataSource* source);
    ~CFireBallBonus() override;

    bool IsValidTarget(int cell) const override { return IsHittableCell(cell); }
    bool IsBlocking() const override { return IsActive(); }
    // The cells of the four paths: up, down, left, right.
    void GetTargetCells(int cell, std::vector<int>& out) const override;
    bool Activate(int cell) override;
    void Update(float dt) override;
    void Render() override;

private:
    enum Direction : int { LEFT, RIGHT, UP, DOWN, DIRECTIONS };

    // The two emitters of one direction's fireball, placed from the clicked cell's centre.
    struct Emitters {
        std::string tail;
        std::string ball;
        ovra::core::point tail_offset;
        ovra::core::point ball_offset;
    };
    // One running fireball. The tail carries it: without a tail there is none.
    struct Flight {
        boost::shared_ptr<ovra::AEmitter> tail;
        boost::shared_ptr<ovra::AEmitter> ball;
        std::vector<int> path;  // the cells it may strike
        std::set<int> struck;   // the cells it has struck (and those it never strikes)
        ovra::core::point kill_offset;
        ovra::core::point end;
    };

    // A cell a fireball may cross: it plays, it has held a chip and it is not frozen.
    bool IsOnPath(int cell) const;
    std::vector<int> Path(int cell, Direction direction) const;
    void Launch(int cell, Direction direction);
    // One frame of a fireball: it moves, strikes what its front reaches and, once arrived,
    // goes with its finishing explosion.
    void Fly(Direction direction, float dt);

    std::string _expl_alias;
    int _power;
    std::string _move_sound;
    float _move_speed;
    std::array<Emitters, DIRECTIONS> _directions;
    float _offset_tail_to_kill_chip;
    std::string _finish;
    ovra::core::point _finish_offset;

    std::vector<Flight> _balls;
    ovra::core::ref_ptr<ovra::IChannel> _move_channel;
};
