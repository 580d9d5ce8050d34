/*
 * Keeps one CellData per level cell, each with an optional shared ChipData holding the ball and
 * lock pictures, and drives them through their states. ReadLevelCells builds the cells from the
 * level document, and WriteBall writes them back with the attributes it reads. CreateChip,
 * SetChipState, BreakFreeze and BreakLock set states, effects and cell timers. Each frame Update
 * walks the cells in index order: it animates the pictures, ends the cell waits and finishes chip
 * transitions, turning a created chip to rest, clearing a dead one and re-typing a changing one,
 * and tells the IChipEffectFinish listener when a wait or a death ends. Every change of chips goes
 * through MarkChanged, which flags the move map and the hint scan as stale.
 */
#include "Scenes/Game/GameField/chips_field.h"

#include "Scenes/Game/Depots/game_data_chips.h"
#include "Scenes/Game/Depots/field_objects_depot.h"
#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/cell_state_effects.h"
#include "Scenes/Game/GameField/chip_effect_finish.h"
#include "Scenes/Game/GameField/chips_settings.h"
#include "Scenes/Game/GameField/explosion_container.h"
#include "depot_providers.h"
#include "linear_effects.h"
#include "running_effects.h"

#include "core/accessors.h"
#include "core/random.h"
#include "core/report.h"
#include "engine/media.h"
#include "kernel/graphics.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>

namespace {

// Plays a state's sound and shows its explosion at a point.
void PlayStateEffects(const FieldObjectStateDesc& desc, float x, float y)
{
    if (!desc.sound.empty())
        ovra::engine::media->QueueSound(desc.sound);
    // The explosion goes to a screen point, so a chip away from its cell centre still shows it
    // where the chip stands.
    IExplosionContainer* explosions = LevelInPlay()._explosion_receiver;
    if (explosions && !desc.explosion.empty())
        explosions->AddExplosion(desc.explosion, x, y, 0.0f);
}

// Dying and changing chips share these effect parameters; only the duration differs.
boost::shared_ptr<ovra::AEffect> Shrink(float duration)
{
    return boost::make_shared<CScaleEffect>(0.0f, duration, 0.0f, -3.0f, true, true);
}

} // namespace

// Ball and lock start with type -1, the value Set uses for no lock, at the cell centre.
CChipsField::ChipData::ChipData(float x, float y)
    : base_x(x), base_y(y), ball(-1, x, y, 0.0f), lock(-1, x, y, 0.0f)
{
}

CChipsField::CChipsField() = default;
CChipsField::~CChipsField() = default;

// The :: picks the free function; without it the call would name this static member and recurse.
void CChipsField::ReadChipsSettings(const ovra::CXmlNode& common) { ::ReadChipsSettings(common); }

void CChipsField::MarkChanged()
{
    // The move map is rebuilt when next read, and the hint scan looks again.
    _moves_dirty = true;
    _changed_since_hint_scan = true;
}

int CChipsField::Width() const { return LevelInPlay()._field_width; }

int CChipsField::Next(unsigned cell, int step) const
{
    // A step is ±1 along a row or ±width along a column; the level's geometry knows where the
    // rows end.
    const int width = Width();
    // Only the four unit steps are accepted; with width 8, step 8 gives rows 1 and columns 0, so
    // GetNeighbour looks one row down, while step 2 gives neither and returns -1.
    const int columns = step == 1 || step == -1 ? step : 0;
    const int rows = step == width ? 1 : (step == -width ? -1 : 0);
    if (columns == 0 && rows == 0)
        return -1;
    return LevelInPlay().GetNeighbour(static_cast<int>(cell), columns, rows);
}

// ---- The level ----

void CChipsField::ReadLevelCells(const ovra::CXmlNode& field, bool fresh)
{
    CLevelDepot& level = *level_depot_holder.Get();
    // The layer is rebuilt from nothing, so lists and totals are cleared first and a second read
    // does not add to the first.
    _cells.clear();
    // Cells the document does not list keep their defaults: index -1 and CELL_INACTIVE.
    _cells.resize(static_cast<size_t>(level._cell_count));
    _generator_cells.clear();
    _frozen_cells.clear();
    _totals = {};
    // Types are chosen before the assertion checks them; a restored level must already carry its
    // own.
    if (fresh)
        level.SelectChipTypes();
    OVRA_ASSERT_MSG(ovra::core::report_error, !level.used_chip_types.empty(),
                    "!used_chip_types.empty()");

    const ovra::CXmlNodeList cells = field.SelectNodes("Cell");
    for (unsigned i = 0; i < cells.GetCount(); ++i) {
        const ovra::CXmlNode node = cells.GetItem(i);
        // A cell whose coordinates the level does not know is skipped with all its attributes.
        const int index = level.GetCellIndex(node.GetInt("x", 0), node.GetInt("y", 0));
        if (index == -1)
            continue;
        const ovra::CXmlNode ball = node.SelectNode("Ball");
        const bool active = ball.GetBool("active", false);
        const bool disabled = ball.GetBool("disable", false);
        const bool generator = ball.GetBool("generator", false);
        const unsigned freeze = static_cast<unsigned>(std::max(0, ball.GetInt("freeze", 0)));
        const unsigned cell = static_cast<unsigned>(index);
        // SetUpCell runs first because CreateChip places a new chip at the centre SetUpCell
        // computes, and then turns the cell from EMPTY to RESTING.
        SetUpCell(cell, active, !disabled, generator, freeze);
        if (freeze > 0) {
            _frozen_cells.push_back(cell);
            _totals.freezes += freeze;
        }
        if (generator)
            _generator_cells.push_back(cell);

        // Type -1 means no chip; an unknown type is substituted, and a substitute of -1 also
        // leaves the cell empty.
        int type = ball.GetInt("type", -1);
        if (type != -1 && !FindLevelChip(type))
            type = SubstituteType(type);
        if (type == -1)
            continue;
        CreateChipAt(cell, type, static_cast<unsigned>(std::max(0, ball.GetInt("lock", 0))),
                     FOS_DEFAULT);
        // The totals count the lock after CreateChip clamps it, so lock="5" adds 2.
        if (const unsigned lock = _cells[cell].chip->lock_level; lock != 0) {
            _totals.locks += lock;
            ++_totals.locked_chips;
        }
    }
    MarkChanged();
}

bool CChipsField::FindLevelChip(int type) const
{
    const CChipsDepot& chips = *chips_depot_holder.Get();
    // Puzzle and bomb balls belong to every level, whether or not the level's used types list
    // them.
    if (type == chips._puzzle_ball.type || type == chips._bomb_ball.type)
        return true;
    const auto& used = LevelInPlay().used_chip_types;
    return std::any_of(used.begin(), used.end(), [type](const ChipDesc& c) { return c.type == type; });
}

// A type the level does not use becomes the level's first type of the same credit, or else
// a random type that credits nothing, or else no chip.
int CChipsField::SubstituteType(int type) const
{
    const auto& used = LevelInPlay().used_chip_types;
    // With several used types of the same credit, the first in used_chip_types wins.
    const int credit = chips_depot_holder.Get()->GetCredit(type).type;
    for (const ChipDesc& chip : used)
        if (chip.credit_type == credit)
            return chip.type;
    std::vector<int> neutral;
    for (const ChipDesc& chip : used)
        if (chip.credit_amount == 0)
            neutral.push_back(chip.type);
    if (neutral.empty())
        return -1;
    return neutral[static_cast<size_t>(ovra::core::random(0, static_cast<int>(neutral.size()) - 1))];
}

void CChipsField::SetUpCell(unsigned index, bool active, bool not_disabled, bool generator,
                            unsigned freeze)
{
    CellData& cell = _cells[index];
    cell.index = static_cast<int>(index);
    LevelInPlay().GetCellCenterXY(static_cast<int>(index), cell.x, cell.y);
    // An inactive cell cannot be enabled; an active but disabled cell is EMPTY yet not enabled.
    cell.state = active ? CELL_EMPTY : CELL_INACTIVE;
    cell.enabled = active && not_disabled;
    cell.generator = generator;
    // On a repeated set-up the chip's base follows the cell centre.
    if (cell.chip) {
        cell.chip->base_x = cell.x;
        cell.chip->base_y = cell.y;
    }
    cell.overlay.SetPosition(cell.x, cell.y);
    cell.freeze_level = freeze;
    // The cover chosen: freeze n shows freeze level n; otherwise an active but disabled cell shows
    // 0, the switched-off look, and any other cell shows -1, no cover.
    if (freeze > 0)
        cell.overlay.Set(static_cast<int>(freeze), FOS_DEFAULT);
    else
        cell.overlay.Set(active && !cell.enabled ? 0 : -1, FOS_DEFAULT);
}

void CChipsField::WriteBall(unsigned index, std::string& text) const
{
    // Writes the same attribute names ReadLevelCells reads, so the text can be read back as a
    // level.
    if (!IsInside(index))
        return;
    const CellData& cell = _cells[index];
    // Each attribute comes out as name="value" with a trailing space, for example type="3" .
    const auto attribute = [&text](const char* name, long long value) {
        text += name;
        text += "=\"" + std::to_string(value) + "\" ";
    };
    text += "<Ball ";
    // A dying chip is written without a type, so a restored level does not bring it back.
    if (cell.chip && cell.chip->state != FOS_DEAD)
        attribute("type", cell.chip->ball.GetType());
    if (cell.generator)
        attribute("generator", 1);
    // "disable" is written only for active cells, as ReadLevelCells derives enabled from both.
    if (cell.state != CELL_INACTIVE) {
        attribute("active", 1);
        if (!cell.enabled)
            attribute("disable", 1);
    }
    if (cell.freeze_level != 0)
        attribute("freeze", cell.freeze_level);
    if (cell.chip && cell.chip->lock_level != 0)
        attribute("lock", cell.chip->lock_level);
    text += "/> ";
}

// ---- Chips ----

void CChipsField::CreateChip(unsigned index, int type, int state, unsigned lock,
                             unsigned fall_count)
{
    CellData& cell = _cells[index];
    // An existing chip record is reused with its positions and move fields; only the fields set
    // below change.
    if (!cell.chip)
        cell.chip = boost::make_shared<ChipData>(cell.x, cell.y);
    ChipData& chip = *cell.chip;
    OVRA_ASSERT_MSG(ovra::core::report_error, type != -1, "chip_type != -1");
    chip.desc = chips_depot_holder.Get()->GetChip(type);
    // The ball starts transparent and at zero scale.
    chip.ball.SetTransparency(0.0f);
    chip.ball.SetScale(0.0f, 0.0f);
    chip.ball.SetAngle(0.0f);
    // Set runs only on a type change, so a chip re-created with its own type keeps its pictures.
    if (chip.ball.GetType() != type) {
        chip.ball.Set(type, -1);
        chip.state = -1;
    }
    ChipPlaysState(chip, state, true);
    // The lock level is clamped, so a lock of 3 becomes 2.
    chip.lock_level = std::min(lock, kMaxLockLevel);
    chip.lock.Set(chip.lock_level ? static_cast<int>(chip.lock_level) : -1, FOS_DEFAULT);
    chip.fall_count = fall_count;
    // Whatever state is passed, the cell becomes RESTING and visited, so ExchangeChips will not
    // burst its switched-off cover later.
    cell.state = CELL_RESTING;
    cell.visited = true;
}

bool CChipsField::CreateChipAt(unsigned cell, int type, unsigned lock, int state)
{
    // Unlike CreateChip, this checks the index and marks the layer changed.
    if (!IsInside(cell))
        return false;
    CreateChip(cell, type, state, lock, 0);
    MarkChanged();
    return true;
}

// A state the chip's type does not describe must not hold its cell for ever: the chip goes on
// as if the state had been shown (a dying chip is still cleared, a new or landed one returns
// to rest at once). Each such type and state is reported once.
void CChipsField::ChipPlaysState(ChipData& chip, int state, bool with_effects)
{
    // The state is stored before its description is looked up, so the lookup sees the new state.
    chip.state = state;
    chip.ball.SetState(state);
    const int type = chip.ball.GetType();
    const FieldObjectStateDesc& desc = chip.ball.GetDescription(type, state);
    if (with_effects)
        PlayStateEffects(desc, chip.ball.GetX(), chip.ball.GetY());
    // Described states, and a chip with no type or no state, need no fallback and no warning.
    if (desc.defined || type == -1 || state == -1)
        return;
    // insert reports second as true only for a pair not yet seen, which keeps the warning to one
    // per pair.
    if (_warned_states.insert({type, state}).second)
        OVRA_REPORT(ovra::core::report_warning,
                    "Chips field: ball " + std::to_string(type) + " has no state " +
                        std::to_string(state) + ".");
    // DEAD and CHANGING keep their state, so UpdateCell still clears or re-types the chip when its
    // effects end.
    if (state == FOS_CREATE || state == FOS_STOP) {
        chip.state = FOS_DEFAULT;
        chip.ball.SetState(FOS_DEFAULT);
    }
}

void CChipsField::SetChipState(unsigned index, int state, bool with_effects)
{
    if (!IsInside(index))
        return;
    OVRA_ASSERT_MSG(ovra::core::report_error, HasChip(index), "HasChip(cell_index)");
    CellData& cell = _cells[index];
    if (!cell.chip)
        return;
    ChipPlaysState(*cell.chip, state, with_effects);
    const ChipsSettings& settings = GetChipsSettings();
    // A dying chip shrinks with its lock and freeze cover, and the cell waits as CHIP_REMOVED
    // until UpdateCell clears it; a changing chip shrinks alone and its cell stays RESTING until
    // FinishChipChange.
    if (state == FOS_DEAD) {
        AddCellEffect(cell, Shrink(settings.ball_dead_time), false);
        cell.state = CELL_CHIP_REMOVED;
    } else if (state == FOS_CHANGING) {
        cell.state = CELL_RESTING;
        AddCellEffect(cell, Shrink(settings.ball_mix_time), true);
    }
}

void CChipsField::AddCellEffect(CellData& cell, const boost::shared_ptr<ovra::AEffect>& effect,
                                bool ball_only)
{
    // Requires a chip in the cell. The ball takes the effect itself, while lock and cover each get
    // a clone so they run apart; pictures at level 0 get none.
    ChipData& chip = *cell.chip;
    chip.ball.AddEffect(effect);
    if (ball_only)
        return;
    if (chip.lock_level != 0)
        chip.lock.AddEffect(effect->Clone());
    if (cell.freeze_level != 0)
        cell.overlay.AddEffect(effect->Clone());
}

void CChipsField::RemoveCellEffects(CellData& cell)
{
    // Requires a chip; the lock and cover are cleared on the same conditions under which
    // AddCellEffect gives them effects.
    ChipData& chip = *cell.chip;
    chip.ball.RemoveAllEffects();
    if (chip.lock_level != 0)
        chip.lock.RemoveAllEffects();
    if (cell.freeze_level != 0)
        cell.overlay.RemoveAllEffects();
}

void CChipsField::ClearCell(unsigned index)
{
    if (!IsInside(index))
        return;
    // Takes effect at once; RemoveChipDelayed instead waits before the cell counts as empty.
    _cells[index].chip.reset();
    _cells[index].state = CELL_EMPTY;
    MarkChanged();
}

void CChipsField::RemoveChipDelayed(unsigned index)
{
    if (!IsInside(index))
        return;
    CellData& cell = _cells[index];
    cell.chip.reset();
    cell.state = CELL_CHIP_REMOVED;
    // No MarkChanged here: when the wait ends, UpdateCell turns the cell EMPTY and tells the
    // listener.
    cell.delay.Start(WaitMs(GetChipsSettings().delay_before_fall));
}

void CChipsField::SetCellResting(unsigned index)
{
    // Does not mark the layer changed.
    if (IsInside(index))
        _cells[index].state = CELL_RESTING;
}

void CChipsField::BreakFreeze(unsigned index, bool with_effects)
{
    if (!IsInside(index) || _cells[index].freeze_level == 0)
        return;
    CellData& cell = _cells[index];
    // The explosion is shown for the level about to break; with freeze 2 the cover bursts as level
    // 2 and then shows level 1.
    cell.overlay.Set(static_cast<int>(cell.freeze_level), FOS_EXPLOSION);
    if (with_effects)
        PlayCellEffects(cell, FOS_EXPLOSION);
    ResumeDelay(cell, GetChipsSettings().delay_after_break_freeze);
    // UpdateCell stops the timer when it expires but thaws the cell only when no freeze level is
    // left.
    cell.state = CELL_FREEZE_BREAKING;
    --cell.freeze_level;
    // After the last level the cover becomes -1 for an enabled cell and 0, the switched-off look,
    // for a disabled one.
    const int cover = cell.freeze_level ? static_cast<int>(cell.freeze_level) : (cell.enabled ? -1 : 0);
    cell.overlay.Set(cover, FOS_DEFAULT);
}

void CChipsField::BreakLock(unsigned index, bool with_effects)
{
    if (!HasChip(index))
        return;
    CellData& cell = _cells[index];
    ChipData& chip = *cell.chip;
    // An unlocked chip skips the break yet still resumes the wait below.
    if (chip.lock_level != 0) {
        if (with_effects) {
            chip.lock.SetState(FOS_EXPLOSION);
            PlayStateEffects(chip.lock.GetDescription(chip.lock.GetType(), FOS_EXPLOSION),
                             chip.base_x, chip.base_y);
        }
        --chip.lock_level;
        chip.lock.Set(chip.lock_level ? static_cast<int>(chip.lock_level) : -1,
                      FOS_DEFAULT);
    }
    // Only the last level starts the wait: a lock of 2 drops to 1 without it, and the break from 1
    // to 0 resumes it.
    if (chip.lock_level == 0)
        ResumeDelay(cell, GetChipsSettings().delay_after_break_lock);
}

void CChipsField::ResumeDelay(CellData& cell, float seconds)
{
    // The timer is resumed and given the settings' duration rather than started anew.
    cell.delay.Resume();
    cell.delay.SetDuration(WaitMs(seconds));
}

// The overlay's sound, and its explosion at the cell.
void CChipsField::PlayCellEffects(const CellData& cell, int state)
{
    PlayCellStateEffects(cell.overlay.GetDescription(cell.overlay.GetType(), state),
                         cell.index);
}

void CChipsField::PlaceChipAtCell(unsigned index)
{
    CellData& cell = _cells[index];
    if (!cell.chip)
        return;
    ChipData& chip = *cell.chip;
    // Base and pictures are set together; afterwards AnimateChip moves the ball only.
    chip.base_x = cell.x;
    chip.base_y = cell.y;
    chip.ball.SetPosition(cell.x, cell.y);
    chip.lock.SetPosition(cell.x, cell.y);
}

void CChipsField::ExchangeChips(unsigned a, unsigned b)
{
    // Only the chip pointers swap; positions are not touched here.
    std::swap(_cells[a].chip, _cells[b].chip);
    for (const unsigned index : {a, b}) {
        CellData& cell = _cells[index];
        // A cell left without a chip becomes EMPTY; a cell that gains one keeps its state.
        if (!cell.chip) {
            cell.state = CELL_EMPTY;
        } else if (!cell.visited) {
            cell.visited = true;
            if (cell.overlay.GetType() == 0) { // the switched-off look bursts
                cell.overlay.SetState(FOS_EXPLOSION);
                PlayCellEffects(cell, FOS_EXPLOSION);
                cell.overlay.Set(-1, -1);
            }
        }
    }
}

bool CChipsField::StartChipChange(unsigned index, int type)
{
    // HasRestingChip also needs the cell enabled, so disabled cells are refused as well.
    if (!IsCellActive(index) || !HasRestingChip(index) || IsCellFrozen(index))
        return false;
    // The new type waits here until the shrink ends and FinishChipChange reads it.
    _cells[index].change_type = type;
    SetChipState(index, FOS_CHANGING, true);
    return true;
}

void CChipsField::FinishChipChange(unsigned index)
{
    // Runs when the changing chip's shrink has ended, so the cell still holds that chip; its lock
    // level is read before CreateChip reuses the record, so the new chip keeps it.
    CellData& cell = _cells[index];
    RemoveCellEffects(cell);
    CreateChip(index, cell.change_type, FOS_CREATE, cell.chip->lock_level, 0);
    FadeIn(cell, GetChipsSettings().ball_mix_time, true);
    cell.state = CELL_RESTING;
    MarkChanged();
}

// A chip that appears fades in from invisible; it shows its first, invisible, frame at once.
void CChipsField::FadeIn(CellData& cell, float duration, bool ball_only)
{
    AddCellEffect(cell, boost::make_shared<CTransparencyEffect>(duration, 1.0f, 0.0f, true, true),
                  ball_only);
    // dt 0 applies the effect's first frame without clearing the move counts, which AnimateChip
    // does only for a nonzero dt.
    AnimateChip(*cell.chip, 0.0f);
    if (cell.overlay.HasLayers())
        cell.overlay.Update(0.0f);
}

void CChipsField::Move(float dx, float dy)
{
    // Cell centres move too, so a later PlaceChipAtCell uses the shifted centres.
    for (CellData& cell : _cells) {
        cell.x += dx;
        cell.y += dy;
        cell.overlay.MoveBy(dx, dy);
        if (!cell.chip)
            continue;
        cell.chip->base_x += dx;
        cell.chip->base_y += dy;
        cell.chip->ball.MoveBy(dx, dy);
        cell.chip->lock.MoveBy(dx, dy);
    }
}

void CChipsField::CollectCellSprites(unsigned index,
                                     std::vector<boost::shared_ptr<ovra::CSprite>>& list) const
{
    // Appends to the list without clearing it; the cover is asked even for cells without a chip.
    if (!IsInside(index))
        return;
    const CellData& cell = _cells[index];
    if (cell.chip) {
        cell.chip->ball.CollectSprites(list);
        if (cell.chip->lock_level != 0)
            cell.chip->lock.CollectSprites(list);
    }
    cell.overlay.CollectSprites(list);
}

// ---- The frame ----

void CChipsField::AnimateChip(ChipData& chip, float dt)
{
    // move_time counts down to the arrival.
    if (chip.move_time != 0.0f) {
        chip.move_time -= dt;
        if (chip.move_time <= 0.0f) {
            // The last frame snaps to the target, so the summed steps cannot leave the ball off
            // it.
            chip.ball.SetPosition(chip.target_x, chip.target_y);
            chip.velocity_x = chip.velocity_y = 0.0f;
            chip.move_time = 0.0f;
        } else {
            // Moves by velocity times dt; at 200 px per second and dt 0.016 that is 3.2 px.
            chip.ball.SetPosition(dt * chip.velocity_x, dt * chip.velocity_y, true);
        }
    } else if (dt != 0.0f) {
        // At rest since the last frame: the move counts end. A chip that arrives keeps them
        // for the end of the step in the same frame, and a move started then goes on counting.
        chip.fall_count = 0;
        chip.side_move_count = 0;
        chip.moving = false;
    }
    chip.ball.Update(dt);
    chip.lock.Update(dt);
}

void CChipsField::Update(float dt)
{
    // The counters are rebuilt by UpdateCell on each call, so they hold true only after a full
    // Update.
    _bomb_ball_count = 0;
    _puzzle_ball_count = 0;
    for (unsigned index = 0; index < _cells.size(); ++index)
        UpdateCell(index, dt);
}

void CChipsField::TellEffectFinished(unsigned cell)
{
    // Without a listener the news is dropped.
    if (_listener)
        _listener->OnChipEffectFinish(static_cast<int>(cell));
}

void CChipsField::UpdateCell(unsigned index, float dt)
{
    CellData& cell = _cells[index];
    // The state is read before the chip animates, so a chip stopped at the frame's start returns
    // to rest in the frame its effects end.
    const int state_before = cell.chip ? cell.chip->state : -1;
    if (cell.chip)
        AnimateChip(*cell.chip, dt);
    if (cell.overlay.HasLayers())
        cell.overlay.Update(dt);
    if (state_before == FOS_STOP && cell.chip && !HasRunningEffect(cell.chip->ball))
        ChipPlaysState(*cell.chip, FOS_DEFAULT, false);

    // timer_done needs a running timer, while the freeze branch looks only at expiry.
    const bool timer_done =
        cell.delay.GetState() == cell.delay.running && cell.delay.IsExpired();
    if (cell.state == CELL_FREEZE_BREAKING) {
        if (cell.delay.IsExpired()) {
            cell.delay.Stop();
            // A freeze that still has levels only stops its timer; the listener is told when
            // ThawCell runs.
            if (cell.freeze_level == 0)
                ThawCell(index);
        }
    } else if (timer_done) {
        cell.delay.Stop();
        // A removed chip's wait ends with the cell EMPTY and the listener told.
        if (cell.state == CELL_CHIP_REMOVED)
            cell.state = CELL_EMPTY;
        TellEffectFinished(index);
    }

    // Transitions wait until the ball has no running effect.
    if (cell.chip && !HasRunningEffect(cell.chip->ball)) {
        switch (cell.chip->state) {
        case FOS_CREATE:
            ChipPlaysState(*cell.chip, FOS_DEFAULT, false);
            MarkChanged();
            break;
        case FOS_DEAD:
            ClearCell(index);
            TellEffectFinished(index);
            MarkChanged();
            break;
        case FOS_CHANGING:
            FinishChipChange(index);
            break;
        default:
            break;
        }
    }
    // Only resting chips are counted, and a bomb chip is not also counted as a puzzle ball.
    if (cell.state == CELL_RESTING && cell.chip) {
        if (IsBombChip(index))
            ++_bomb_ball_count;
        else if (cell.chip->ball.GetType() == chips_depot_holder.Get()->_puzzle_ball.type)
            ++_puzzle_ball_count;
    }
}

// The last freeze level of a cell has melted: the cell plays again, and so do the switched-off
// cells below it, down to the next cell that plays.
void CChipsField::ThawCell(unsigned index)
{
    CellData& cell = _cells[index];
    cell.state = cell.chip ? CELL_RESTING : CELL_EMPTY;
    TellEffectFinished(index);
    cell.enabled = true;
    // Walks down one row at a time: inactive cells are skipped, disabled ones are enabled, and the
    // walk stops at the first enabled cell or the field's edge. With a thawed cell above an
    // inactive one, a disabled one and an enabled one, only the disabled one changes.
    for (int below = Next(index, Width()); below != -1; below = Next(below, Width())) {
        CellData& other = _cells[static_cast<unsigned>(below)];
        if (other.state == CELL_INACTIVE)
            continue;
        if (other.enabled)
            break;
        other.enabled = true;
    }
    MarkChanged();
}

void CChipsField::Render()
{
    // Within a cell the ball is drawn first, then the lock, then the cover over both.
    for (CellData& cell : _cells) {
        if (cell.chip) {
            cell.chip->ball.Render();
            cell.chip->lock.Render();
        }
        if (cell.overlay.HasLayers())
            cell.overlay.Render();
    }
}

// ---- Queries ----

bool CChipsField::IsCellActive(unsigned cell) const
{
    return IsInside(cell) && _cells[cell].state != CELL_INACTIVE;
}

bool CChipsField::HasChip(unsigned cell) const { return IsInside(cell) && _cells[cell].chip; }

bool CChipsField::HasRestingChip(unsigned cell) const
{
    return HasChip(cell) && _cells[cell].state == CELL_RESTING && _cells[cell].enabled;
}

bool CChipsField::IsChipMoving(unsigned cell) const
{
    return HasChip(cell) && _cells[cell].chip->move_time != 0.0f;
}

bool CChipsField::IsMatchable(unsigned cell) const
{
    // Locked chips pass; a frozen cell or a disabled one does not.
    return HasRestingChip(cell) && _cells[cell].freeze_level == 0;
}

bool CChipsField::IsMultiChip(unsigned cell) const
{
    const ChipDescEx* desc = GetChipDesc(cell);
    return desc && desc->kind == CHIP_MULTI_BALL;
}

bool CChipsField::IsBombChip(unsigned cell) const
{
    const ChipDescEx* desc = GetChipDesc(cell);
    return desc && desc->kind == CHIP_BOMB_BALL;
}

bool CChipsField::IsChipLocked(unsigned cell) const
{
    return HasChip(cell) && _cells[cell].chip->lock_level != 0;
}

bool CChipsField::IsCellFrozen(unsigned cell) const
{
    return IsInside(cell) && _cells[cell].freeze_level != 0;
}

bool CChipsField::IsCellMarked(unsigned cell) const
{
    return IsInside(cell) && _cells[cell].visited;
}

int CChipsField::GetChipType(unsigned cell) const
{
    // Gives 0 rather than -1 for a cell without a chip.
    return HasChip(cell) ? _cells[cell].chip->ball.GetType() : 0;
}

int CChipsField::GetChipState(unsigned cell) const
{
    return HasChip(cell) ? _cells[cell].chip->state : -1;
}

const ChipDescEx* CChipsField::GetChipDesc(unsigned cell) const
{
    return HasChip(cell) ? _cells[cell].chip->desc : nullptr;
}

int CChipsField::GetCellState(unsigned cell) const
{
    return IsInside(cell) ? _cells[cell].state : -1;
}

unsigned CChipsField::GetFreezeLevel(unsigned cell) const
{
    return IsInside(cell) ? _cells[cell].freeze_level : 0;
}

unsigned CChipsField::GetLockLevel(unsigned cell) const
{
    return HasChip(cell) ? _cells[cell].chip->lock_level : 0;
}

int CChipsField::GetBonusBallCredit() const
{
    // The first bonus ball in the used-types order gives its credit; 0 when there is none.
    for (const ChipDesc& chip : LevelInPlay().used_chip_types)
        if (chip.kind == CHIP_BONUS_BALL)
            return chip.credit_type;
    return 0;
}

bool CChipsField::HasStoppedChip() const
{
    return std::any_of(_cells.begin(), _cells.end(), [](const CellData& c) {
        return c.chip && c.chip->state == FOS_STOP;
    });
}

bool CChipsField::HasDyingChip() const
{
    return std::any_of(_cells.begin(), _cells.end(), [](const CellData& c) {
        return c.chip && c.chip->state == FOS_DEAD;
    });
}

bool CChipsField::HasRunningCellTimer() const
{
    return std::any_of(_cells.begin(), _cells.end(), [](const CellData& c) {
        // An expired timer that UpdateCell has not yet stopped does not count as running.
        return c.delay.GetState() == c.delay.running && !c.delay.IsExpired();
    });
}

bool CChipsField::IsGeneratorBusy() const
{
    return std::any_of(_generator_cells.begin(), _generator_cells.end(), [this](unsigned g) {
        const int state = GetChipState(g);
        // A generator counts as busy while its chip is being created or changed.
        return state == FOS_CREATE || state == FOS_CHANGING;
    });
}

// ---- Where the arrow hints point ----

CChipsField::CellAxis CChipsField::AxisOfFirst(const std::function<bool(unsigned)>& test) const
{
    // Cells are tested by ascending index, so the lowest qualifying one wins; none gives a pair of
    // zero points.
    for (unsigned cell = 0; cell < _cells.size(); ++cell)
        if (test(cell))
            return LevelInPlay().GetCellAxis(static_cast<int>(cell));
    return {};
}

CChipsField::CellAxis CChipsField::GetFirstFrozenCellRect() const
{
    return AxisOfFirst([this](unsigned cell) { return _cells[cell].freeze_level != 0; });
}

CChipsField::CellAxis CChipsField::GetFirstLockedCellRect(unsigned lock_level) const
{
    // A lock level of 0 also matches the first cell without a chip, inactive cells included.
    return AxisOfFirst([this, lock_level](unsigned cell) { return GetLockLevel(cell) == lock_level; });
}

CChipsField::CellAxis CChipsField::GetNearestChipRect(int type) const
{
    const float middle_x = static_cast<float>(ovra::kernel::graphics->GetWidth()) / 2.0f;
    const float middle_y = static_cast<float>(ovra::kernel::graphics->GetHeight()) / 2.0f;
    int nearest = -1;
    float best = 0.0f;
    for (unsigned cell = 0; cell < _cells.size(); ++cell) {
        if (!HasChip(cell) || GetChipType(cell) != type)
            continue;
        const float dx = _cells[cell].x - middle_x;
        const float dy = _cells[cell].y - middle_y;
        // Squared distances are compared, which keeps the order without a square root.
        const float distance = dx * dx + dy * dy;
        // The strict comparison keeps the earlier, lower index of two equally near chips.
        if (nearest == -1 || distance < best) {
            nearest = static_cast<int>(cell);
            best = distance;
        }
    }
    return nearest == -1 ? CellAxis{} : LevelInPlay().GetCellAxis(nearest);
}
