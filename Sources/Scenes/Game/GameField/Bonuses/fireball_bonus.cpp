/*
 * Drives the fireball bonus from application to its end. Activate strikes the clicked cell and,
 * for each of the four directions, Launch builds a Flight whose tail and ball emitters travel from
 * the clicked cell's centre to the centre of that path's last cell. Each Update runs Fly on every
 * flight that still has a tail, striking the path cells its front point enters. Fly drops a
 * flight's emitters and plays the finishing explosion once the tail's effect ends. When no tail is
 * left, the bonus slides its move sound's channel and resets.
 */
#include "Scenes/Game/GameField/Bonuses/fireball_bonus.h"

#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/Bonuses/fireball_path.h"
#include "depot_providers.h"
#include "running_effects.h"
#include "speed_effects.h"

#include "core/accessors.h"
#include "engine/cursor.h"
#include "engine/media.h"
#include "engine/particles.h"
#include "kernel/audio.h"
#include "objects/emitter.h"
#include "xml/xml_node.h"

#include <algorithm>

namespace {

// Column and row steps of left, right, up and down.
constexpr std::array<std::pair<int, int>, 4> steps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
// Used as the prefixes name_tail, name_ball, name_tail_offset and name_ball_offset in the Emitters
// node, indexed like steps and Direction.
constexpr std::array<const char*, 4> direction_names{"left", "right", "up", "down"};

} // namespace

// Defaults when absent: power 10, move speed 250 and kill offset 0; the emitter offsets default to
// the origin.
CFireBallBonus::CFireBallBonus(const ovra::CXmlNode& node, int type)
    : TBonusKind(node, type), _expl_alias(node.GetString("expl_alias")),
      _power(node.GetInt("power", 10)), _move_sound(node.GetString("move_sound")),
      _move_speed(node.GetFloat("move_speed", 250.0f)),
      _offset_tail_to_kill_chip(node.GetFloat("offset_tail_to_kill_chip", 0.0f))
{
    const ovra::CXmlNode emitters = node.SelectNode("Emitters");
    for (int d = 0; d < DIRECTIONS; ++d) {
        const std::string name = direction_names[d];
        Emitters& set = _directions[d];
        set.tail = emitters.GetString(name + "_tail");
        set.ball = emitters.GetString(name + "_ball");
        set.tail_offset = emitters.GetPoint((name + "_tail_offset").c_str(), {});
        set.ball_offset = emitters.GetPoint((name + "_ball_offset").c_str(), {});
    }
    _finish = emitters.GetString("finish");
    _finish_offset = emitters.GetPoint("finish_offset", {});
}

CFireBallBonus::CFireBallBonus(const CFireBallBonus& prototype, IBonusDataSource* source)
    : TBonusKind(prototype, source), _expl_alias(prototype._expl_alias),
      _power(prototype._power), _move_sound(prototype._move_sound),
      _move_speed(prototype._move_speed), _directions(prototype._directions),
      _offset_tail_to_kill_chip(prototype._offset_tail_to_kill_chip),
      _finish(prototype._finish), _finish_offset(prototype._finish_offset)
{
}

CFireBallBonus::~CFireBallBonus() = default;

bool CFireBallBonus::IsOnPath(int cell) const
{
    return _data_source->IsCellActive(cell) && _data_source->IsCellMarked(cell) &&
           !_data_source->IsCellFrozen(cell);
}

// No level gives an empty path, which Launch treats as no fireball, so Launch reads the level only
// once its path is non-empty.
std::vector<int> CFireBallBonus::Path(int cell, Direction direction) const
{
    const CLevelDepot* level = level_depot_holder.Get();
    if (!level)
        return {};
    const auto [columns, rows] = steps[direction];
    return FireBallPath(*level, cell, columns, rows, [this](int c) { return IsOnPath(c); });
}

// The clicked cell itself is not listed, because each path starts at its neighbour. Nothing is
// listed when CanApply refuses the cell.
void CFireBallBonus::GetTargetCells(int cell, std::vector<int>& out) const
{
    out.clear();
    if (!CanApply(cell))
        return;
    for (const Direction direction : {UP, DOWN, LEFT, RIGHT}) {
        const std::vector<int> path = Path(cell, direction);
        out.insert(out.end(), path.begin(), path.end());
    }
}

bool CFireBallBonus::Activate(int cell)
{
    if (!_move_sound.empty())
        _move_channel = ovra::engine::media->PlaySound(
            _move_sound, ovra::audio_default_volume, false, ovra::audio_default_pan,
            ovra::audio_default_speed, nullptr, true);
    // Four empty flights indexed by Direction. A direction whose path is empty keeps no tail, so
    // Update and Render skip it.
    _balls.assign(DIRECTIONS, Flight{});
    for (const Direction direction : {LEFT, RIGHT, UP, DOWN})
        Launch(cell, direction);
    // The clicked cell is struck here, once. Launch puts it in each flight's struck set, so no
    // fireball strikes it again.
    if (_data_source->HasHittableChip(cell)) {
        _data_source->HitCell(cell, _power);
        ExplodeAtCell(cell, _expl_alias);
    }
    ovra::engine::cursor->RestoreDefaultCursor();
    return true;
}

void CFireBallBonus::Launch(int cell, Direction direction)
{
    std::vector<int> path = Path(cell, direction);
    if (path.empty())
        return; // the neighbour is no way on: no fireball this way
    const CLevelDepot& level = *level_depot_holder.Get();
    const ovra::core::point start = level.GetCellCenter(cell);
    const ovra::core::point end = level.GetCellCenter(path.back());
    const ovra::core::point way = end - start;
    const Emitters& emitters = _directions[direction];
    Flight& flight = _balls[direction];
    const ovra::core::point tail_at = start + emitters.tail_offset;
    const ovra::core::point ball_at = start + emitters.ball_offset;
    flight.tail = ovra::engine::particles->CreateEmitter(emitters.tail, tail_at.x, tail_at.y, true);
    flight.ball = ovra::engine::particles->CreateEmitter(emitters.ball, ball_at.x, ball_at.y, true);
    const auto [columns, rows] = steps[direction];
    // A point _offset_tail_to_kill_chip ahead of the tail along the direction: with 20 and RIGHT's
    // step (1, 0) it is (20, 0). Fly tests that point for cells.
    flight.kill_offset = ovra::core::point(static_cast<float>(columns),
                                           static_cast<float>(rows)) *
                         _offset_tail_to_kill_chip;
    // The move shifts the tail's source only, so its particles stay behind as a trail; the
    // offset carries the ball with its particles. At one speed both take the same time.
    if (flight.tail)
        flight.tail->AddEffect(
            boost::make_shared<CMoveEffect>(_move_speed, ovra::core::point{}, way, true, true, true));
    if (flight.ball)
        flight.ball->AddEffect(
            boost::make_shared<COffsetEffect>(_move_speed, ovra::core::point{}, way, true, true));
    // The clicked cell was struck by the bonus itself, and the cell behind the start is not on
    // this fireball's way.
    flight.struck = {cell, level.GetNeighbour(cell, -columns, -rows)};
    flight.path = std::move(path);
    // A bare cell centre; the finishing explosion adds _finish_offset to it.
    flight.end = end;
}

void CFireBallBonus::Fly(Direction direction, float dt)
{
    Flight& flight = _balls[direction];
    // Fly is only called for a flight with a tail, so the tail needs no check; the ball may be
    // absent.
    flight.tail->Update(dt);
    if (flight.ball)
        flight.ball->Update(dt);
    const CLevelDepot* level = level_depot_holder.Get();
    // The tail's position less its launch offset is the travelled point on the line between the
    // two cell centres, and the kill offset moves that point ahead.
    const ovra::core::point front =
        flight.tail->GetPosition() - _directions[direction].tail_offset + flight.kill_offset;
    const int cell = level ? level->GetCellAt(front.x, front.y) : -1;
    // Only cells of its own path: a kill point ahead of the last cell never reaches the frozen
    // cell or the next row beyond it.
    if (cell != -1 && !flight.struck.contains(cell) &&
        std::ranges::find(flight.path, cell) != flight.path.end() &&
        _data_source->HasHittableChip(cell)) {
        _data_source->HitCell(cell, _power);
        ExplodeAtCell(cell, _expl_alias);
        flight.struck.insert(cell);
    }
    // While the tail's move effect runs, the fireball is still on its way.
    if (HasRunningEffect(*flight.tail))
        return;
    flight.tail.reset();
    flight.ball.reset();
    // The cleared tail marks the flight as done for Update and Render.
    ExplodeAt(flight.end + _finish_offset, _finish);
}

void CFireBallBonus::Update(float dt)
{
    if (!IsActive())
        return;
    int running = 0;
    for (int d = 0; d < static_cast<int>(_balls.size()); ++d)
        if (_balls[d].tail) {
            ++running; // this frame still counts, arrival or not
            Fly(static_cast<Direction>(d), dt);
        }
    // A flight that arrives in this frame was still counted, so the reset comes one frame after
    // the last arrival.
    if (running != 0)
        return;
    _balls.clear();
    if (_move_channel)
        _move_channel->Slide(0.1f, 0, -101, -1.0f);
    Reset();
}

// Within each flight the ball is drawn before its tail.
void CFireBallBonus::Render()
{
    for (const Flight& flight : _balls) {
        if (flight.ball)
            flight.ball->Render();
        if (flight.tail)
            flight.tail->Render();
    }
}
