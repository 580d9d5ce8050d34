/*
 * Runs the super bomb in three steps. Activate strikes the primary shape around the clicked cell
 * and starts the explosion and the delay timer. When the delay is over, Launch sends a flying ball
 * to each hittable flight target. Once every ball has landed and its finish emitter has ended,
 * StrikeSecondWave strikes the secondary shape around each ball's target and resets the bonus. The
 * explosion keeps updating throughout, and _timer's running state tells Update whether the launch
 * is still to come.
 */
#include "Scenes/Game/GameField/Bonuses/super_bomb_bonus.h"

#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/chips_settings.h"
#include "depot_providers.h"
#include "flying_chip.h"
#include "running_effects.h"

#include "core/accessors.h"
#include "effects/transform_effect.h"
#include "engine/cursor.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"
#include "xml/xml_node.h"

#include <limits>

namespace {

// The first picture of the chip type at rest, or an empty alias.
std::string BallPicture(int type)
{
    const CFieldObjectsDepot* balls = field_balls_depot_holder.Get();
    if (!balls)
        return {};
    // The pictures of the chip type's FOS_DEFAULT state; only the first one is used.
    const std::vector<std::string>& sprites = balls->GetStateDesc(type, FOS_DEFAULT).sprites;
    return sprites.empty() ? std::string() : sprites.front();
}

} // namespace

CSuperBombBonus::CSuperBombBonus(const ovra::CXmlNode& node, int type)
    : TBonusKind(node, type), _expl_alias(node.GetString("expl_alias")),
      _secondary_expl_alias(node.GetString("secondary_expl_alias")),
      _flying_ball(node.GetInt("flying_ball", 0)),
      _delay_before_start_fly_ms(WaitMs(node.GetFloat("delay_before_start_fly", 0.0f)))
{
    LoadCellShape(node.SelectNode("PrimaryShape"), _primary_shape);
    LoadCellShape(node.SelectNode("SecondaryShape"), _secondary_shape);
    LoadCellShape(node.SelectNode("FlightTargets"), _flight_targets);
    _flight.Load(node.SelectNode("Flight"));
    // Built once per prototype. Clones share it through the pointer, and each ball gets its own
    // copy in LaunchBall.
    _flight_effect = boost::make_shared<ovra::CTransformEffect>(_flight.movement);
}

CSuperBombBonus::CSuperBombBonus(const CSuperBombBonus& prototype, IBonusDataSource* source)
    : TBonusKind(prototype, source), _expl_alias(prototype._expl_alias),
      _secondary_expl_alias(prototype._secondary_expl_alias),
      _primary_shape(prototype._primary_shape), _secondary_shape(prototype._secondary_shape),
      _flight_targets(prototype._flight_targets), _flying_ball(prototype._flying_ball),
      _delay_before_start_fly_ms(prototype._delay_before_start_fly_ms),
      _flight(prototype._flight), _flight_effect(prototype._flight_effect)
{
}

CSuperBombBonus::~CSuperBombBonus() = default;

void CSuperBombBonus::GetTargetCells(int cell, std::vector<int>& out) const
{
    out.clear();
    if (!CanApply(cell))
        return;
    // Primary cells come first, then the secondary cells around every flight target offset; a cell
    // covered more than once may appear more than once.
    for (const CellStrike& strike : HittableShapeCells(cell, _primary_shape))
        out.push_back(strike.cell);
    // By column and row: a flight target outside the field still has secondary cells inside.
    int column = 0;
    int row = 0;
    LevelInPlay().GetCellColRow(cell, column, row);
    for (const ShapeCell& target : _flight_targets)
        for (const ShapeCell& offset : _secondary_shape)
            if (const int struck = LevelInPlay().GetCellIndex(column + target.dx + offset.dx,
                                                              row + target.dy + offset.dy);
                IsHittableCell(struck))
                out.push_back(struck);
}

bool CSuperBombBonus::Activate(int cell)
{
    _cell = cell;
    // The primary strike happens at once, with each shape cell's own power.
    for (const CellStrike& strike : HittableShapeCells(cell, _primary_shape))
        _data_source->HitCell(strike.cell, strike.power);
    const ovra::core::point centre = LevelInPlay().GetCellCenter(cell);
    _explosion = ovra::engine::particles->CreateEmitter(_expl_alias, centre.x, centre.y, true);
    _timer.Start(_delay_before_start_fly_ms);
    return true;
}

void CSuperBombBonus::LaunchBall(int target)
{
    BallFlight& flight = _flights.emplace_back();
    flight.cell = target;
    const ovra::core::point start = LevelInPlay().GetCellCenter(_cell);
    const ovra::core::point end = LevelInPlay().GetCellCenter(target);
    auto sprite = boost::make_shared<ovra::CSprite>(
        ovra::resources::sprite_cache->GetSprite(BallPicture(_flying_ball)), start.x, start.y);
    // A picture without a hot spot is centred by hand at half the common ball height, so the path
    // moves its centre. Without the common depot the hot spot stays at 0.
    if (sprite->GetHotSpot() == ovra::core::point{}) {
        const CGameCommonDepot* common = common_depot_holder.Get();
        const float half = common ? common->_ball_height / 2.0f : 0.0f;
        sprite->SetHotSpot({half, half});
    }
    auto path = boost::make_shared<ovra::CTransformEffect>(*_flight_effect);
    // An absolute path from the bomb's cell through _flight.MidPoint to the target's centre.
    path->SetPath(ovra::CTransformEffect::ABSOLUTE, {start, _flight.MidPoint(start, end), end},
                  false);
    sprite->AddEffect(path);
    // The bonus keeps its balls: they credit nothing.
    flight.chip = boost::make_shared<CFlyingChip>();
    flight.chip->Start(sprite, 0, 0, _flight.tail);
    // The tail starts at the launch point; UpdateFlights then moves it after the sprite each
    // frame, using emitter_offset.
    flight.tail = ovra::engine::particles->CreateEmitter(_flight.emitter, start.x, start.y, true);
}

void CSuperBombBonus::Launch()
{
    // Only hittable targets get a ball. With none, _flights stays empty and the UpdateFlights call
    // in the same Update reports all landed, so the second wave resets the bonus at once.
    for (const ShapeCell& offset : _flight_targets)
        if (const int target = ShapeCellAt(_cell, offset); IsHittableCell(target))
            LaunchBall(target);
    ovra::engine::cursor->RestoreDefaultCursor();
    // Stopping the timer keeps Update from launching again.
    _timer.Stop();
}

void CSuperBombBonus::Land(BallFlight& flight)
{
    flight.flying = false;
    if (!IsHittableCell(flight.cell)) {
        flight.cell = -1; // its target went while it flew
        return;
    }
    // A ball whose target is still hittable keeps its cell for the second wave, with or without a
    // finish emitter.
    if (_flight.finish_emitter.empty())
        return;
    const ovra::core::point at =
        flight.chip->GetSprite()->GetPosition() + _flight.finish_emitter_offset;
    flight.finish = ovra::engine::particles->CreateEmitter(_flight.finish_emitter, at.x, at.y, true);
}

bool CSuperBombBonus::UpdateFlights(float dt)
{
    size_t landed = 0;
    for (BallFlight& flight : _flights) {
        // A landed ball counts only once its finish emitter, if any, has ended; a ball that lands
        // in this pass is counted in the next one.
        if (!flight.flying) {
            if (flight.finish && flight.finish->IsActive())
                flight.finish->Update(dt);
            else
                ++landed;
            continue;
        }
        flight.chip->Update(dt);
        const boost::shared_ptr<ovra::CSprite>& sprite = flight.chip->GetSprite();
        if (flight.tail) {
            flight.tail->SetPosition(sprite->GetPosition() + _flight.emitter_offset);
            flight.tail->Update(dt);
        }
        if (!HasRunningEffect(*sprite))
            Land(flight);
    }
    return landed == _flights.size();
}

// Nearest by squared column and row distance, with the lower index winning ties. From (2, 2), a
// hittable cell at (2, 3) scores 1 and beats one at (3, 3), which scores 2. Returns -1 when the
// cell has no position or no cell is hittable.
int CSuperBombBonus::NearestHittableCell(int cell) const
{
    int column = 0;
    int row = 0;
    if (!LevelInPlay().GetCellColRow(cell, column, row))
        return -1;
    int nearest = -1;
    int best = std::numeric_limits<int>::max();
    for (int other = 0, count = CellCount(); other < count; ++other) {
        int c = 0;
        int r = 0;
        LevelInPlay().GetCellColRow(other, c, r);
        const int distance = (c - column) * (c - column) + (r - row) * (r - row);
        if (distance < best && IsHittableCell(other)) {
            best = distance;
            nearest = other;
        }
    }
    return nearest;
}

void CSuperBombBonus::StrikeSecondWave()
{
    // A match may have emptied a target since its ball landed (swaps go on while the bonus
    // runs, falls do not): the blast goes to the nearest chip instead, or nowhere, rather than
    // holding the field for ever.
    for (BallFlight& flight : _flights)
        if (flight.cell != -1 && !IsHittableCell(flight.cell))
            flight.cell = NearestHittableCell(flight.cell);
    Reset();
    for (const BallFlight& flight : _flights) {
        if (flight.cell == -1)
            continue;
        // Balls whose shapes overlap strike the shared cells once per ball.
        for (const CellStrike& strike : HittableShapeCells(flight.cell, _secondary_shape)) {
            _data_source->HitCell(strike.cell, strike.power);
            ExplodeAtCell(strike.cell, _secondary_expl_alias);
        }
    }
}

void CSuperBombBonus::Update(float dt)
{
    if (!IsActive())
        return;
    if (_explosion)
        _explosion->Update(dt);
    // While the delay runs, nothing launches. After Launch the timer is stopped, so only the
    // flights are updated.
    if (_timer.GetState() == decltype(_timer)::running) {
        if (!_timer.IsExpired())
            return;
        Launch();
    }
    if (UpdateFlights(dt))
        StrikeSecondWave();
}

void CSuperBombBonus::Render()
{
    for (const BallFlight& flight : _flights) {
        if (flight.flying) {
            flight.chip->Render();
            if (flight.tail)
                flight.tail->Render();
        } else if (flight.finish) {
            flight.finish->Render();
        }
    }
    // The explosion is drawn last, over the balls.
    if (_explosion)
        _explosion->Render();
}
