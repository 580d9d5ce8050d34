/*
 * Drives the field's bonuses from selection to end. SelectBonus clones a prototype and either
 * applies it at once or hands it to the cursor. ApplySelected moves it into the running list and
 * spends its charge, while UnselectBonus flies the icon back to its button and spends nothing.
 * Update runs every running bonus each frame, times it and removes the ones that have ended.
 */
#include "Scenes/Game/GameField/Bonuses/bonus_manager.h"

#include "Scenes/Game/Depots/chip_flight_desc.h"
#include "Scenes/Game/GameField/Bonuses/bonus.h"
#include "Scenes/Game/GameField/Bonuses/bonus_data_source.h"
#include "Scenes/Game/GameField/Bonuses/bonus_prototypes.h"
#include "Scenes/Game/GameField/bonus_ball_flight.h"
#include "flying_chip.h"
#include "speed_effects.h"

#include "core/accessors.h"
#include "effects/transform_effect.h"
#include "engine/cursor.h"
#include "engine/media.h"
#include "kernel/input.h"
#include "kernel/log.h"
#include "objects/emitter.h"
#include "objects/sprite.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The "duration" of the movement, shortened for a short way by its "short_distance_speed".
float FlightDuration(const ovra::CXmlNode& movement, const ovra::core::point& start,
                     const ovra::core::point& end)
{
    const float duration = movement.GetFloat("duration", 0.0f);
    const float speed = movement.GetFloat("short_distance_speed", 0.0f);
    // A speed of 0 means the flight is not shortened, and this check also keeps the division below
    // from dividing by zero.
    if (speed == 0.0f)
        return duration;
    // The distance is the larger of the two axis differences, not the straight line. For example,
    // duration 0.5, speed 1000, from (0,0) to (200,100): the distance is 200, so the result is
    // min(0.5, 0.2) = 0.2 seconds.
    const float distance = std::max(std::fabs(end.x - start.x), std::fabs(end.y - start.y));
    return std::min(duration, distance / speed);
}

} // namespace

CBonusManager::CBonusManager(IBonusDataSource* data_source, const IBonusPrototypes* prototypes)
    : _data_source(data_source), _prototypes(prototypes)
{
}

bool CBonusManager::IsBlocking() const
{
    return std::any_of(_bonuses.begin(), _bonuses.end(),
                       [](const Running& running) { return running.bonus->IsBlocking(); });
}

bool CBonusManager::CanApplySelected(int cell) const
{
    return _selected && _selected->CanApply(cell);
}

void CBonusManager::GetSelectedTargetCells(int cell, std::vector<int>& out) const
{
    if (_selected)
        _selected->GetTargetCells(cell, out);
}

bool CBonusManager::ApplySelected(int cell)
{
    if (!_selected || !_selected->Apply(cell))
        return false;
    // The selection moves into the running list before the charge is reported, and the index goes
    // back to -1 in the same step.
    _bonuses.push_back({std::move(_selected), 0.0f});
    _selected.reset();
    _data_source->OnBonusUsed(std::exchange(_selected_index, -1));
    return true;
}

bool CBonusManager::SelectBonus(int index, const ovra::core::point& from)
{
    boost::shared_ptr<IBonus> bonus =
        _prototypes ? _prototypes->CreateBonus(index, _data_source) : nullptr;
    // The clone is made before the busy check, so a second selection creates a bonus and discards
    // it. Nothing is selected when no bonus comes back.
    if (!bonus || _selected)
        return false;
    _selected_index = index;
    _selected = std::move(bonus);
    // A bonus that accepts cell -1 needs no target, so it is applied at once and the cursor is
    // never changed.
    if (_selected->CanApply(-1))
        return ApplySelected(-1);
    ovra::engine::cursor->SetCursor(_selected->GetCursor());
    GlideToCursor(from);
    return true;
}

void CBonusManager::GlideToCursor(const ovra::core::point& from) const
{
    // The picture starts over the button and its drawing offset shrinks to nothing, so that it
    // leaves the button and glides to the mouse.
    const boost::shared_ptr<ovra::CSprite> sprite = ovra::engine::cursor->GetSprite();
    // The start offset is hotspot + button point - mouse, so the sprite, drawn at the mouse, first
    // appears over the button. For example, hotspot (16,16), button (100,500) and mouse (400,300)
    // give (-284,216), and the effect eases this offset to zero.
    const ovra::core::point start =
        (sprite ? sprite->GetHotSpot() : ovra::core::point{}) + from -
        ovra::kernel::mouse->GetPosition();
    const float speed = _prototypes->GetSelectedBonusSpeed();
    const auto glide = [&] {
        return boost::make_shared<COffsetEffect>(speed, start, ovra::core::point{}, true, true);
    };
    if (sprite)
        sprite->AddEffect(glide());
    if (const boost::shared_ptr<ovra::AEmitter> emitter = ovra::engine::cursor->GetEmitter())
        emitter->AddEffect(glide());
}

bool CBonusManager::UnselectBonus(bool with_sound)
{
    if (!_selected)
        return false;
    // FlyBack reads the selected bonus, so it must run before the selection is reset.
    FlyBack();
    ovra::engine::cursor->RestoreDefaultCursor();
    if (with_sound && !_prototypes->GetUnselectSound().empty())
        ovra::engine::media->QueueSound(_prototypes->GetUnselectSound());
    _selected.reset();
    _selected_index = -1;
    return true;
}

void CBonusManager::FlyBack() const
{
    const boost::shared_ptr<ovra::CSprite> sprite = ovra::engine::cursor->GetSprite();
    if (!sprite)
        return;
    // From the centre of the picture where it is now to the bonus's button.
    sprite->RemoveAllEffects();
    // The picture's top-left corner is its position minus its hotspot, so adding half its size
    // gives its centre. Moving the hotspot to that half makes the flight carry the icon by its
    // centre.
    const ovra::core::point half = sprite->GetSize() * 0.5f;
    const ovra::core::point start = sprite->GetPosition() - sprite->GetHotSpot() + half;
    sprite->SetHotSpot(half);
    const ovra::core::point end =
        _data_source->GetGameValueTarget(_selected->GetType()) + _selected->GetDestOffset();

    const ChipFlightDesc& flight = _prototypes->GetUnselectFlight();
    const boost::shared_ptr<ovra::CTransformEffect> effect = MakeFlightEffect(flight, start, end, 0);
    effect->SetDuration(FlightDuration(flight.movement, start, end));
    sprite->AddEffect(effect);

    // The icon lands on its button and credits nothing.
    auto chip = boost::make_shared<CFlyingChip>();
    chip->Start(sprite, 0, _selected->GetType(), flight.tail);
    _data_source->AddFlyingChip(chip);
}

void CBonusManager::PauseBonuses()
{
    _paused = true;
    for (const Running& running : _bonuses)
        running.bonus->Pause();
}

void CBonusManager::ResumeBonuses()
{
    _paused = false;
    for (const Running& running : _bonuses)
        running.bonus->Resume();
}

void CBonusManager::RenderBonuses()
{
    for (const Running& running : _bonuses)
        running.bonus->Render();
}

void CBonusManager::Update(float dt)
{
    // A bonus's strikes reach the field, which may end the bonuses or apply another one: the
    // round runs over the list as it stood.
    const std::vector<Running> round = _bonuses;
    for (const Running& running : round)
        running.bonus->Update(dt);
    for (Running& running : _bonuses) {
        // Paused time is not counted, so a bonus held over a pause is not cut short by
        // kMaxRunSeconds.
        if (!_paused)
            running.seconds += dt;
        if (running.bonus->IsActive() && running.seconds > kMaxRunSeconds) {
            ovra::kernel::log->Warning("Bonus manager: bonus %d ran for %.0f seconds and was ended.",
                                       running.bonus->GetType(), running.seconds);
            // Once Reset clears the active flag, the erase below drops the bonus in this same
            // update.
            running.bonus->Reset();
        }
    }
    std::erase_if(_bonuses, [](const Running& running) { return !running.bonus->IsActive(); });
}

void CBonusManager::Clear()
{
    // The list is swapped out first, so the running list is already empty while each bonus is
    // reset.
    const std::vector<Running> bonuses = std::exchange(_bonuses, {});
    for (const Running& running : bonuses)
        running.bonus->Reset();
}
