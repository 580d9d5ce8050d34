/*
 * Builds every tourney hiscore table anew and hands them to the hiscores in one call. Each table's
 * times come from DefaultTourneyTimes, with the play time read from the level's own document. The
 * tables are then visited in level id order. While medal winners remain, one of them is named at
 * the lead; after that, a player is placed just behind bronze.
 */
#include "Scenes/Game/Depots/game_data_tourney.h"

#include "Scenes/Game/Depots/game_data_common.h"
#include "User/hiscores.h"
#include "depot_providers.h"

#include "core/random.h"
#include "core/ref_ptr.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <boost/uuid/random_generator.hpp>

#include <algorithm>

// The tourney tables of a new hiscore file: made-up players at and behind the medal times.

namespace {

// "play_time" of the level's document; 0 when it does not read.
float LevelPlayTime(int level_id)
{
    // The name goes through the common depot in tourney mode, so the level id counts from the
    // tourney's start level.
    const CGameCommonDepot* common = common_depot_holder.Get();
    const std::string name = common ? common->GetLevelFileName(level_id, GAME_MODE_TOURNEY) : "";
    if (name.empty())
        return 0.0f;
    // The level document is opened afresh for each button.
    const ovra::core::ref_ptr<ovra::CXmlFile> level = new ovra::CXmlFile();
    if (!level->Load(name))
        return 0.0f;
    return level->SelectNode("Level/Settings").GetFloat("play_time", 0.0f);
}

int MedalCount(const AutoHiscoreItem& player) { return player.gold + player.silver + player.bronze; }

CHiscores::AdventureEntry& Named(CHiscores::AdventureEntry& entry, const AutoHiscoreItem& player)
{
    entry.name = player.player;
    entry.uuid = player.uuid;
    return entry;
}

} // namespace

void CGameTourneyDepot::MakeDefaultHiscores(CHiscores& hiscores)
{
    CHiscores::TourneyTables tables;
    for (const auto& [button, level] : _levels) {
        CHiscores::AdventureTable& table = tables[level.level];
        // Two buttons with the same level share one table, so it is cleared and the last button's
        // times stand.
        table.clear();
        for (float time : DefaultTourneyTimes(level, LevelPlayTime(level.level), _results_per_level))
            table.push_back({{}, {}, time});
    }

    boost::uuids::random_generator generate;
    // Every call gives new identities, written into the depot's own list.
    for (AutoHiscoreItem& player : _auto_hiscores)
        player.uuid = generate();
    // The pool holds copies, so counting medals down below leaves the depot's counts intact for
    // the next call.
    std::vector<AutoHiscoreItem> pool;
    std::copy_if(_auto_hiscores.begin(), _auto_hiscores.end(), std::back_inserter(pool),
                 [](const AutoHiscoreItem& player) { return MedalCount(player) != 0; });

    for (auto& [id, table] : tables) {
        if (!pool.empty()) {
            const auto w = static_cast<size_t>(ovra::core::random(0, static_cast<int>(pool.size()) - 1));
            AutoHiscoreItem& player = pool[w];
            // The medals are tried in order. The first one the player still has names entry g, and
            // the g entries before it are erased so the named entry leads. A player with no gold
            // and 2 silvers names entry 1 and drops the gold time.
            int* const counts[3] = {&player.gold, &player.silver, &player.bronze};
            for (size_t g = 0; g < 3; ++g) {
                if (*counts[g] == 0)
                    continue;
                Named(table[g], player);
                --*counts[g];
                table.erase(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(g));
                break;
            }
            // A player with no medals left leaves the pool, so later tables pick among the rest.
            if (MedalCount(player) == 0)
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(w));
            continue;
        }
        // Without medal winners left, a made-up player sits just behind the bronze time, as far
        // as the table and the players go: no player or no place behind the medals, no entry.
        if (_auto_hiscores.empty() || table.size() < 4)
            continue;
        const auto i = static_cast<size_t>(
            ovra::core::random(0, static_cast<int>(_auto_hiscores.size()) - 1));
        // Entry 3 is the first time past bronze. With 67.5 followed by 75, it moves to 67.5 + 0.75
        // + 0.1 = 68.35; with no entry after it, only 0.1 is added. The three medal entries are
        // then erased so this entry leads.
        CHiscores::AdventureEntry& behind = Named(table[3], _auto_hiscores[i]);
        behind.time += (table.size() > 4 ? (table[4].time - behind.time) / 10.0f : 0.0f) + 0.1f;
        table.erase(table.begin(), table.begin() + 3);
    }
    // The built tables replace the hiscores' tourney tables as a whole.
    hiscores.SetTourneyTables(std::move(tables));
}
