/*
 * Runs the mixer as a chain of timed stages. Activate clears the per-use record and starts the
 * first stage that changes any chip. Each Update whose stage delay is over starts the next such
 * stage or, when none is left, resets the bonus. Changed cells go into _changed.
 */
#include "Scenes/Game/GameField/Bonuses/mixer_bonus.h"

#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/chips_settings.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "core/random.h"
#include "engine/media.h"
#include "xml/xml_node.h"

CMixerBonus::CMixerBonus(const ovra::CXmlNode& node, int type)
    : TBonusKind(node, type), _stage_sound(node.GetString("stage_sound")),
      _stage_delay_ms(WaitMs(node.GetFloat("stage_delay", 0.0f)))
{
}

CMixerBonus::CMixerBonus(const CMixerBonus& prototype, IBonusDataSource* source)
    : TBonusKind(prototype, source), _stage_sound(prototype._stage_sound),
      _stage_delay_ms(prototype._stage_delay_ms)
{
}

bool CMixerBonus::Activate(int)
{
    // Set to -1 so that NextStage's first increment lands on type index 0.
    _stage = -1;
    _changed.clear();
    NextStage();
    return true;
}

void CMixerBonus::Update(float)
{
    if (!IsActive())
        return;
    // A use that found nothing to change has no stage delay running and ends here.
    const bool stage_over = _timer.GetState() == decltype(_timer)::stopped || _timer.IsExpired();
    if (stage_over && !NextStage())
        Reset();
}

void CMixerBonus::Resume()
{
    if (_timer.GetState() == decltype(_timer)::paused)
        _timer.Resume();
}

int CMixerBonus::ChangeChipsOf(int type, const std::vector<int>& types)
{
    // With types {3, 5, 7} and a chip of 5, a draw of index 1 is drawn again. With a single type,
    // last is 0, the loop is skipped and the chip gets its own type back.
    const int last = static_cast<int>(types.size()) - 1;
    int changed = 0;
    for (int cell = 0, count = CellCount(); cell < count; ++cell) {
        if (!IsStrikeCell(cell) || _data_source->GetChipType(cell) != type ||
            _changed.contains(cell))
            continue;
        // Any other type of the level, those whose stage has passed included.
        int to = types[static_cast<size_t>(ovra::core::random(0, last))];
        while (to == type && last > 0)
            to = types[static_cast<size_t>(ovra::core::random(0, last))];
        _data_source->StartChipChange(cell, to);
        // A chip turned into 5 at the stage of 3 is not changed again at the stage of 5.
        _changed.insert(cell);
        ++changed;
    }
    return changed;
}

// The types are read again on each call, from the level's used chip types and in their order.
// Without a level there are none, and the use ends.
bool CMixerBonus::NextStage()
{
    const CLevelDepot* level = level_depot_holder.Get();
    std::vector<int> types;
    if (level)
        for (const ChipDesc& chip : level->used_chip_types)
            types.push_back(chip.type);
    // A type without chips to change takes no time: its stage is skipped.
    do {
        ++_stage;
        if (_stage >= static_cast<int>(types.size()))
            return false;
    } while (ChangeChipsOf(types[static_cast<size_t>(_stage)], types) == 0);
    if (_stage > 0 && !_stage_sound.empty())
        ovra::engine::media->PlaySound(_stage_sound);
    _timer.Start(_stage_delay_ms);
    return true;
}
