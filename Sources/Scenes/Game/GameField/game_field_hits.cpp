// Strikes on cells, what they credit, and the field's explosions and labels.

#include "Scenes/Game/GameField/game_field.h"

#include "Scenes/Game/Depots/game_data_blitz.h"
#include "Scenes/Game/Depots/game_data_bonus.h"
#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/blitz_clock.h"
#include "Scenes/Game/GameField/bonus_ball_flight.h"
#include "Scenes/Game/GameField/field_labels.h"
#include "Scenes/Game/GameField/game_field_host.h"
#include "Scenes/Game/GameField/game_field_settings.h"
#include "User/user.h"
#include "depot_providers.h"
#include "flying_chip.h"
#include "flying_chips_widget.h"

#include "core/accessors.h"
#include "effects/transform_effect.h"
#include "engine/media.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "objects/sprite.h"
#include "resources/sprite_cache.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace {

// User counter that takes every matched chip's score and the full-time bonus score; the same index
// is used in `_statistics.resources`, so the two totals stay in step.
constexpr int kScoreCounter = 4;

// Game mode of the current user, or `GAME_MODE_NONE` when no user is loaded.
int CurrentMode()
{
    const CUser* user = user_holder.Get();
    return user ? user->_game_mode : GAME_MODE_NONE;
}

// Counter ids are valid only strictly between 0 and `counter_count`, so id 0 and anything at or
// above the count are never credited through these paths.
bool IsCounter(int index) { return index > 0 && index < counter_count; }

} // namespace

// Spends power on a cell one layer at a time: each unit first breaks a freeze, then a lock, and
// whatever is left breaks the chip and its puzzle layers. With power 0 and a match record, the
// power is the record's count. Example: power 3 on a cell frozen once and locked once breaks the
// freeze, then the lock, and 1 reaches the chip. Returns false only for a bad cell or no power.
bool CGameField::HitCell(int cell, int power, const CChipsField::CellMatchInfo* record,
                         bool from_swap, bool silent)
{
    const CLevelDepot* level = level_depot_holder.Get();
    if (!level || cell < 0 || cell >= level->_cell_count)
        return false;
    const unsigned index = static_cast<unsigned>(cell);
    if (power == 0 && record)
        power = record->count;
    if (power <= 0)
        return false;

    // Only the first freeze broken in one hit gets effects, and none when silent; further breaks
    // in the same hit are quiet.
    for (bool first = true; power > 0 && _chips.IsCellFrozen(index); first = false, --power) {
        _chips.BreakFreeze(index, first && !silent);
        ++_statistics.n_freezes_broke;
    }
    // A lock can take several breaks; the chip counts as freed, and the field as changed, only
    // once `IsChipLocked` turns false.
    for (; power > 0 && _chips.IsChipLocked(index); --power) {
        _chips.BreakLock(index, !silent);
        ++_statistics.n_locks_broke;
        if (!_chips.IsChipLocked(index)) {
            _changed = true;
            ++_statistics.n_locked_chips_broke;
        }
    }

    const ChipDescEx* chip = _chips.GetChipDesc(index);
    // Crediting runs even when no power is left for the chip. A matched chip that is still frozen
    // or locked therefore pays its record's scores.
    const CellCredit credit = CreditCell(cell, power, record, from_swap, silent);

    // The chip itself breaks only with power left on a resting chip. Silent hits clear it at once,
    // a bonus ball allowed to fly starts its flight, and anything else is set dead.
    if (power > 0 && chip && _chips.HasRestingChip(index)) {
        if (silent)
            _chips.ClearCell(index);
        else if (credit.flies)
            StartBonusFlight(cell, chip->credit_type, credit.flight_amount);
        else
            _chips.SetChipState(index, FOS_DEAD, true);
        // Puzzle layers under the chip take the remaining power, or gain layers from a puzzle
        // ball's swap bonus.
        BreakPuzzleLayers(cell, power, credit.puzzle_bonus, silent);
        // Shape strikes call `HitCell` with power 1 and no record, so the chips they break pay
        // only blitz time, never scores.
        if (!silent && chip->kind == CHIP_MULTI_BALL)
            StrikeShape(cell, GetGameFieldSettings().multichip_explosion);
        if (!silent && chip->kind == CHIP_BOMB_BALL) {
            // A bomb ball in blitz also earns level time before its blast.
            if (const BlitzClock clock = BlitzClock::Current(); clock && _scene)
                _scene->AddLevelTime(clock.Earned(&CGameBlitzDepot::GetBombBallTime, 1.0f));
            StrikeShape(cell, GetGameFieldSettings().bombchip_explosion);
        }
    }
    if (credit.label != 0 && !silent)
        ShowScoreLabel(cell, credit.label);
    return true;
}

// Pays the user for a matched cell and tells `HitCell` what to do with the chip. Without a record
// (bomb, shape or no-moves strike), only blitz time is earned. With one, each entry pays type
// score times multiplier; blitz labels the score, adventure labels the credited amounts. Example:
// an entry with score 10, multiplier 2 and credit amount 3 in adventure adds 20 to the score
// counter, 6 to its own counter, and makes the label 6.
CGameField::CellCredit CGameField::CreditCell(int cell, int power,
                                              const CChipsField::CellMatchInfo* record,
                                              bool from_swap, bool silent)
{
    CellCredit credit;
    const unsigned index = static_cast<unsigned>(cell);
    const ChipDescEx* chip = _chips.GetChipDesc(index);
    if (!chip)
        return credit;
    if (!record) {
        // A bonus or an explosion: in blitz the broken chip is worth time, nothing else.
        if (const BlitzClock clock = BlitzClock::Current(); clock && _scene)
            _scene->AddLevelTime(
                clock.Earned(&CGameBlitzDepot::GetKillTime, static_cast<float>(chip->score)));
        return credit;
    }
    const bool bonus_ball = chip->kind == CHIP_BONUS_BALL;
    // `_may_fly` is decided once per match removal by `RemoveMatches`, so every bonus ball in that
    // removal gets the same answer.
    credit.flies = _may_fly && bonus_ball && power > 0;
    // The puzzle bonus is granted only to a puzzle ball broken by the player's own swap, never by
    // a cascade.
    if (chip->kind == CHIP_PUZZLE_BALL && power > 0 && from_swap)
        credit.puzzle_bonus = level_depot_holder.Get()->_puzzle_ball_power;
    const CChipsDepot* chips = chips_depot_holder.Get();
    CUser* user = user_holder.Get();
    // Silent hits return before any score is paid, but `flies` and `puzzle_bonus` are already set
    // for `HitCell`.
    if (silent || !chips || !user)
        return credit;
    const int mode = user->_game_mode;
    for (int i = 0; i < record->count; ++i) {
        const CChipsField::CellMatchEntry& entry = record->entries[static_cast<size_t>(i)];
        const ChipDescEx* type = chips->GetChip(entry.type);
        if (!type)
            continue;
        const int score = type->score * entry.multiplier;
        user->AddCounter(kScoreCounter, score);
        _statistics.resources[kScoreCounter] += score;
        if (mode == GAME_MODE_BLITZ)
            credit.label += score;

        const int amount = type->credit_amount * entry.multiplier;
        const bool type_is_bonus = type->kind == CHIP_BONUS_BALL;
        if (type_is_bonus && !_may_fly)
            continue; // the bonus is charged full: nothing more to win
        if (type_is_bonus && credit.flies) {
            credit.flight_amount += amount; // credited when the flight lands
        } else if ((mode == GAME_MODE_ADVENTURE || bonus_ball) && IsCounter(type->credit_type)) {
            user->AddCounter(type->credit_type, amount);
            _statistics.resources[static_cast<size_t>(type->credit_type)] += amount;
        } else {
            continue;
        }
        // Amounts saved for a flight fall through to here too, so the adventure label shows them
        // before the flight lands.
        if (mode == GAME_MODE_ADVENTURE)
            credit.label += amount;
    }
    return credit;
}

// Compares the swap's puzzle bonus with the layers this hit could break. A smaller bonus breaks
// layers one per unit of power; a larger one adds the difference as layers; an equal one leaves
// the cell alone. Example: 2 layers, power 3, bonus 0 gives change -2, both layers break and power
// drops to 1. With bonus 5, change is 3 and the cell ends with 5 layers.
void CGameField::BreakPuzzleLayers(int cell, int& power, int puzzle_bonus, bool silent)
{
    const int layers = _tiles.GetPuzzleCount(cell);
    const int breakable = layers > 0 ? std::min(layers, power) : 0;
    const int change = puzzle_bonus - breakable;
    if (change < 0) {
        // Stops when either power or layers run out, so at most `breakable` layers break.
        for (bool first = true; power > 0 && _tiles.GetPuzzleCount(cell) > 0;
             first = false, --power)
            _tiles.BreakPuzzle(cell, first && !silent);
    } else if (change > 0) {
        _tiles.SetPuzzleCount(cell, layers + change);
    }
}

// Hits every resting chip at the shape's offsets with power 1 and no record. `GetNeighbour`
// returns -1 for an offset off the field. Bombs or multi balls struck this way start their own
// shapes through `HitCell`.
void CGameField::StrikeShape(int cell, const CellShape& shape)
{
    const CLevelDepot* level = level_depot_holder.Get();
    for (const ShapeCell& offset : shape) {
        const int target = level->GetNeighbour(cell, offset.dx, offset.dy);
        if (target != -1 && _chips.HasRestingChip(static_cast<unsigned>(target)))
            HitCell(target, 1, nullptr, false, false);
    }
}

// ---- Bonus balls flying to their buttons ----

bool CGameField::MayBonusBallsFly() const
{
    // Bonus balls may fly only while the counter plus the amounts already flying toward it stays
    // below the counter's upper limit. Example: counter 4 with 1 in flight against a maximum of 5
    // sums to 5, so nothing more flies.
    const int counter = _chips.GetBonusBallCredit();
    const CUser* user = user_holder.Get();
    if (!IsCounter(counter) || !user || !_scene)
        return false;
    int min = 0;
    int max = 0;
    user->GetCounterLimits(counter, min, max);
    return user->GetCounter(counter) + _scene->GetFlyingChips().GetFlyingAmount(counter) < max;
}

// Marks the chip in flight, sends its first sprite toward the panel button of the counter, and
// hands it to the flying-chips widget, which carries the amount. Without a sprite, bonus depot or
// scene, the amount is paid at once instead. Either way the chip's removal is delayed.
void CGameField::StartBonusFlight(int cell, int counter, int amount)
{
    const unsigned index = static_cast<unsigned>(cell);
    std::vector<boost::shared_ptr<ovra::CSprite>> sprites;
    _chips.SetChipState(index, FOS_FLIGHT, true);
    _chips.CollectCellSprites(index, sprites);
    const CBonusDepot* bonuses = bonus_depot_holder.Get();
    if (sprites.empty() || !bonuses || !_scene) {
        // Nothing to show flying: the bonus is credited where the chip breaks.
        if (CUser* user = user_holder.Get())
            user->AddCounter(counter, amount);
        _chips.RemoveChipDelayed(index);
        return;
    }
    // Counter ids from 10 up name the bonus panel's buttons, as the host's `GetGameValueTarget`
    // expects, so the bonus index is the counter minus 10.
    const int bonus = counter - 10;
    const ChipFlightDesc& flight = bonuses->_bonus_chip_flight;
    const ovra::core::point target =
        _scene->GetGameValueTarget(counter) + bonuses->GetDestOffset(bonus);
    const boost::shared_ptr<ovra::CSprite>& sprite = sprites.front();
    sprite->AddEffect(MakeFlightEffect(flight, sprite->GetPosition(), target, _flight_delay));
    // Each flight in one removal starts `cell_delay` later than the previous one; `RemoveMatches`
    // resets the delay to 0.
    _flight_delay += flight.cell_delay;
    auto flying = boost::make_shared<CFlyingChip>();
    flying->Start(sprite, amount, counter, flight.tail);
    _scene->GetFlyingChips().AddChip(flying);
    _chips.RemoveChipDelayed(index);
}

// ---- Explosions ----

void CGameField::AddExplosion(const std::string& alias, float x, float y, float scale)
{
    // An alias found in the sprite cache plays as an animated sprite; any other alias is tried as
    // a particle emitter. An empty alias, or one neither source knows, shows nothing. Scale
    // applies only to emitters, and 0 keeps the emitter's own scale.
    if (alias.empty())
        return;
    const auto& sprites = ovra::resources::sprite_cache;
    if (sprites.IsValid() && sprites->HasSprite(alias)) {
        auto sprite = boost::make_shared<ovra::CSprite>(sprites->GetSprite(alias), x, y);
        sprite->StartAnimation();
        _explosion_sprites.push_back(sprite);
        return;
    }
    if (!ovra::engine::particles.IsValid())
        return;
    boost::shared_ptr<ovra::AEmitter> emitter =
        ovra::engine::particles->CreateEmitter(alias, x, y, true);
    if (!emitter)
        return;
    if (scale != 0.0f)
        emitter->SetScale(scale, scale);
    _explosion_emitters.push_back(emitter);
}

void CGameField::AddExplosionAtCell(const std::string& alias, int cell, float scale)
{
    const CLevelDepot* level = level_depot_holder.Get();
    if (alias.empty() || !level || !level->IsValidCell(cell))
        return;
    const ovra::core::point centre = level->GetCellCenter(cell);
    AddExplosion(alias, centre.x, centre.y, scale);
}

// Each effect gets one last update before it is dropped: sprites once their animation stops,
// emitters once they are inactive.
void CGameField::UpdateFieldEffects(float dt)
{
    for (const auto& sprite : _explosion_sprites)
        sprite->Update(dt);
    std::erase_if(_explosion_sprites,
                  [](const auto& sprite) { return !sprite->IsAnimationPlaying(); });
    for (const auto& emitter : _explosion_emitters)
        emitter->Update(dt);
    std::erase_if(_explosion_emitters, [](const auto& emitter) { return !emitter->IsActive(); });
}

void CGameField::RenderFieldEffects()
{
    for (const auto& sprite : _explosion_sprites)
        sprite->Render();
    for (const auto& emitter : _explosion_emitters)
        emitter->Render();
}

void CGameField::ClearFieldEffects()
{
    _explosion_sprites.clear();
    _explosion_emitters.clear();
}

// ---- Labels ----

void CGameField::ShowLabel(const std::vector<PlacedDigit>& effects, float scale)
{
    // Every placed digit becomes its own explosion at its point, all at one scale.
    for (const PlacedDigit& effect : effects)
        AddExplosion(*effect.emitter, effect.at.x, effect.at.y, scale);
}

void CGameField::ShowScoreLabel(int cell, int amount)
{
    const CLevelDepot* level = level_depot_holder.Get();
    // Zero amounts and tourney mode show no score label.
    if (amount == 0 || !level || CurrentMode() == GAME_MODE_TOURNEY)
        return;
    ShowLabel(ScoreLabelEffects(amount, level->GetCellCenter(cell),
                                GetGameFieldSettings().score_label),
              0.0f);
}

// Labels only a player's swap; cascades pass an empty pair and return at once. `PlanMatchLabels`
// decides where the match length and combo captions go, and either caption is skipped when its
// value is 0.
void CGameField::ShowMatchScore(const PendingSwap& pair, const CChipsField::CellMatchInfos& records,
                                const CChipsField::MatchGroups& groups, size_t combo_groups)
{
    const CLevelDepot* level = level_depot_holder.Get();
    const CGameCommonDepot* common = common_depot_holder.Get();
    if (pair.IsEmpty() || !level || !common)
        return;
    const GameFieldSettings& settings = GetGameFieldSettings();
    const MatchLabelPlan plan = PlanMatchLabels(
        {pair.a, pair.b, level->GetCellCenter(pair.a), level->GetCellCenter(pair.b)}, records,
        groups, combo_groups, common->_min_line_for_match, settings.pos_combo_match_diff);
    const MatchComboLabelSet& labels = settings.match_combo_labels;
    if (plan.match_length != 0)
        ShowLabel(
            CaptionLabelEffects(plan.match_length, plan.match_at, labels.match, labels.digits),
            0.0f);
    if (plan.combo != 0)
        ShowLabel(CaptionLabelEffects(plan.combo, plan.combo_at, labels.combo, labels.digits),
                  0.0f);
}

// Shows once, then stays blocked until `_full_time_bonus_blocked` is cleared again (a bomb
// detonation in `OnLeftDown` does this). Each showing also adds the descriptor's score to the
// score counter.
void CGameField::ShowFullTimeBonus()
{
    const CGameBlitzDepot* blitz = blitz_depot_holder.Get();
    if (_full_time_bonus_blocked || !blitz || !_scene)
        return;
    const FullTimeAchieveDesc& desc = blitz->GetFullTimeAchieve();
    const FullTimeLabel label = FullTimeLabelEffects(_scene->GetTimePanelTarget(), desc);
    ShowLabel(label.effects, label.scale);
    if (!desc.sound.empty())
        ovra::engine::media->QueueSound(desc.sound);
    _full_time_bonus_blocked = true;
    if (CUser* user = user_holder.Get())
        user->AddCounter(kScoreCounter, desc.score);
}
