/*
 * Builds and runs a set of delayed strikes. Choose splits the candidate cells into tiled and
 * plain, asks ChooseStrikeCells for the cells, and gives each one a Strike with a random delay
 * timer and an emitter at its cell. Update moves a strike from WAITING to STRUCK when its timer
 * expires, calling hit once, and to DONE once its emitter ends. Render draws only STRUCK emitters,
 * and Release resumes the timers that Choose paused.
 */
#include "Scenes/Game/GameField/Bonuses/strike_set.h"

#include "Scenes/Game/Depots/game_data_level.h"
#include "Scenes/Game/GameField/Bonuses/bonus_data_source.h"
#include "Scenes/Game/GameField/Bonuses/strike_choice.h"
#include "Scenes/Game/GameField/chips_settings.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "core/random.h"
#include "engine/particles.h"
#include "objects/emitter.h"
#include "xml/xml_node.h"

#include <algorithm>

void CStrikeSet::Settings::Load(const ovra::CXmlNode& node)
{
    expl_alias = node.GetString("expl_alias");
    total_kills = node.GetInt("total_kills", 10);
    puzzle_kills = node.GetInt("puzzle_kills", 1);
    start_disperse = node.GetFloat("start_disperse", 1.0f);
    expl_offset = node.GetPoint("expl_offset", {});
}

CStrikeSet::CStrikeSet() = default;
CStrikeSet::~CStrikeSet() = default;

void CStrikeSet::Choose(const IBonusDataSource& source, const std::function<bool(int)>& candidate,
                        const Settings& settings, bool held)
{
    const CLevelDepot* level = level_depot_holder.Get();
    std::vector<int> tiled;
    std::vector<int> plain;
    // No level means no candidates and no strikes, so the level is read below only when a cell was
    // chosen.
    for (int cell = 0, count = level ? level->_cell_count : 0; cell < count; ++cell)
        if (candidate(cell))
            (source.HasTile(cell) ? tiled : plain).push_back(cell);
    const std::vector<int> cells =
        ChooseStrikeCells(std::move(tiled), std::move(plain), settings.total_kills,
                          settings.puzzle_kills);
    // A new choice replaces any earlier strikes.
    _strikes = std::vector<Strike>(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        Strike& strike = _strikes[i];
        strike.cell = cells[i];
        strike.state = WAITING;
        // Each delay is drawn between 0 and start_disperse seconds and converted by WaitMs.
        strike.timer.Start(WaitMs(ovra::core::frandom(0.0f, settings.start_disperse)));
        // Paused right after starting, so a held strike's delay only begins at Release.
        if (held)
            strike.timer.Pause();
        const ovra::core::point at = level->GetCellCenter(strike.cell) + settings.expl_offset;
        // Created now, but neither updated nor drawn until the strike has hit.
        strike.emitter = ovra::engine::particles->CreateEmitter(settings.expl_alias, at.x, at.y, true);
    }
}

void CStrikeSet::Release()
{
    for (Strike& strike : _strikes)
        if (strike.timer.GetState() == Timer::paused)
            strike.timer.Resume();
}

bool CStrikeSet::Update(float dt, const std::function<void(int)>& hit)
{
    for (Strike& strike : _strikes) {
        if (strike.state == WAITING) {
            if (strike.timer.IsExpired()) {
                hit(strike.cell);
                strike.state = STRUCK;
            }
        } else if (strike.state == STRUCK) {
            // Without an emitter a strike is done right after it hit.
            if (!strike.emitter || !strike.emitter->IsActive())
                strike.state = DONE;
            else
                strike.emitter->Update(dt);
        }
    }
    // IDLE counts as finished, and an empty set is finished on its first Update.
    return std::ranges::all_of(
        _strikes, [](const Strike& strike) { return strike.state == IDLE || strike.state == DONE; });
}

void CStrikeSet::Render()
{
    for (const Strike& strike : _strikes)
        if (strike.state == STRUCK && strike.emitter)
            strike.emitter->Render();
}
