/*
 * Books the current player's results into the adventure, tourney and blitz tables of CHiscores,
 * and ranks the players for the tourney table. The player's identity is the player object's uuid
 * together with the current profile name, built fresh by CurUserEntry on every call. Each booking
 * that changes a table sets _dirty and saves at once through SaveIfChanged; the destructor saves
 * again if a save is still pending. Lookups for a level or difficulty that has no table return
 * shared empty objects, so callers always get a valid reference.
 */
#include "User/hiscores.h"

#include "Scenes/Game/Depots/game_data_tourney.h"
#include "User/profiles.h"
#include "User/user.h"
#include "depot_providers.h"

#include <algorithm>
#include <cstring>

// The hiscores' tables and the booking of results.

namespace {

// Shared empty results returned by reference for levels and difficulties that have no table.
const CHiscores::AdventureEntry no_adventure_entry;
const CHiscores::AdventureTable no_tourney_table;
const CHiscores::BlitzTable no_blitz_table;

// Blitz ranking: more wins first, then the higher score.
bool RanksHigher(const CHiscores::BlitzEntry& a, const CHiscores::BlitzEntry& b)
{
    // Example: 6 wins with score 0 ranks above 5 wins with score 900, and 5 wins with 200 ranks
    // above 5 wins with 100.
    return a.n_wins != b.n_wins ? a.n_wins > b.n_wins : a.score > b.score;
}

// Where a new entry goes: before the first one that does not rank strictly higher.
size_t BlitzPosition(const CHiscores::BlitzTable& table, const CHiscores::BlitzEntry& entry)
{
    // An equal entry does not rank strictly higher, so a new run goes ahead of existing ties.
    // Example: with wins [6,5,5,3] and a new run of 5 wins at the same score as the 5s, the
    // position is 1.
    const auto at = std::find_if(table.begin(), table.end(), [&](const auto& other) {
        return !RanksHigher(other, entry);
    });
    return static_cast<size_t>(at - table.begin());
}

} // namespace

bool CHiscores::UserKey::operator<(const UserKey& other) const
{
    // Raw uuid bytes decide the order first and the name breaks ties, which gives the map in
    // BuildTourneyRanking a strict order over players.
    const int order = std::memcmp(uuid.data, other.uuid.data, uuid.size());
    return order != 0 ? order < 0 : name < other.name;
}

CHiscores::AdventureEntry CHiscores::CurUserEntry(float time) const
{
    AdventureEntry entry;
    // Without a player object the uuid stays all-zero, and without profiles the name stays empty.
    if (const CUser* user = user_holder.Get())
        entry.uuid = user->_uuid;
    if (const CUserProfiles* profiles = user_profiles_holder.Get())
        entry.name = profiles->GetCurUserName();
    entry.time = time;
    return entry;
}

bool CHiscores::IsCurUser(const boost::uuids::uuid& uuid, const std::string& name) const
{
    // The time has no effect here; only uuid and name are compared.
    const AdventureEntry current = CurUserEntry(0.0f);
    return uuid == current.uuid && name == current.name;
}

const CHiscores::AdventureEntry& CHiscores::GetAdventureEntry(int level) const
{
    // Levels count from 1. Level 0 or a negative level wraps to a huge unsigned value and fails
    // the bound check, so it gets the empty entry.
    const size_t i = static_cast<size_t>(static_cast<unsigned>(level - 1));
    return i < _adventure.size() ? _adventure[i] : no_adventure_entry;
}

const CHiscores::AdventureTable& CHiscores::GetTourneyTable(int level_id) const
{
    const auto found = _tourney.find(level_id);
    return found == _tourney.end() ? no_tourney_table : found->second;
}

const CHiscores::BlitzTable& CHiscores::GetBlitzTable(int difficulty) const
{
    const auto found = _blitz.find(difficulty);
    return found == _blitz.end() ? no_blitz_table : found->second;
}

int CHiscores::FindCurUserTourney(const AdventureTable& table) const
{
    for (size_t i = 0; i < table.size(); ++i)
        if (IsCurUser(table[i].uuid, table[i].name))
            return static_cast<int>(i);
    return -1;
}

int CHiscores::FindCurUserBlitz(const BlitzTable& table) const
{
    for (size_t i = 0; i < table.size(); ++i)
        if (IsCurUser(table[i].uuid, table[i].name))
            return static_cast<int>(i);
    return -1;
}

void CHiscores::SetAdventureTime(int level, float time)
{
    const size_t i = static_cast<size_t>(static_cast<unsigned>(level - 1));
    if (i >= _adventure.size())
        return;
    AdventureEntry& entry = _adventure[i];
    // An empty slot is always taken. A held slot is replaced only by a strictly lower time, so an
    // equal time keeps the earlier holder.
    if (!entry.name.empty() && !(entry.time > time))
        return;
    entry = CurUserEntry(time);
    _dirty = true;
    SaveIfChanged();
}

void CHiscores::AddTourneyTime(int level_id, float time)
{
    const CGameTourneyDepot* tourney = tourney_depot_holder.Get();
    if (!tourney || !tourney->HasLevel(level_id))
        return;
    AdventureTable& table = _tourney[level_id];
    // The player's own older entry is removed only when the new time beats it; otherwise the table
    // stays as it is.
    if (const int own = FindCurUserTourney(table); own >= 0) {
        if (!(table[static_cast<size_t>(own)].time > time))
            return;
        table.erase(table.begin() + own);
    }
    // The table is kept in ascending time order, and the new entry goes ahead of any equal times.
    const auto at = std::find_if(table.begin(), table.end(),
                                 [&](const AdventureEntry& entry) { return !(entry.time < time); });
    table.insert(at, CurUserEntry(time));
    _dirty = true;
    SaveIfChanged();
}

int CHiscores::InsertBlitzEntry(BlitzTable& table, const BlitzEntry& entry)
{
    const size_t at = BlitzPosition(table, entry);
    table.insert(table.begin() + static_cast<std::ptrdiff_t>(at), entry);
    // Example: on a full 500-row table a run that ranks last is inserted at 500, cut off by the
    // resize, and reported as -1.
    if (table.size() > max_blitz_entries)
        table.resize(max_blitz_entries);
    return at < max_blitz_entries ? static_cast<int>(at) : -1;
}

int CHiscores::InsertBlitzEntry(BlitzTable& table, unsigned n_wins, int score) const
{
    const AdventureEntry current = CurUserEntry(0.0f);
    return InsertBlitzEntry(table, BlitzEntry{current.uuid, current.name, n_wins, score});
}

void CHiscores::AddBlitzResult(int difficulty, unsigned n_wins, int score)
{
    if (!IsBlitzDifficulty(difficulty))
        return;
    // operator[] creates the difficulty's table on its first result.
    InsertBlitzEntry(_blitz[difficulty], n_wins, score);
    _dirty = true;
    SaveIfChanged();
}

int CHiscores::GetBlitzRank(int difficulty, unsigned n_wins, int score) const
{
    // The 0-based position the result would take. It is not capped at max_blitz_entries and does
    // not change the table.
    return static_cast<int>(BlitzPosition(GetBlitzTable(difficulty), BlitzEntry{{}, {}, n_wins, score}));
}

void CHiscores::BuildTourneyRanking(std::vector<TourneyRankEntry>& out) const
{
    out.clear();
    const CGameTourneyDepot* tourney = tourney_depot_holder.Get();
    const int level_count = tourney ? tourney->GetLevelCount() : 0;
    // Each level without a time counts as an hour. Total time starts at level_count hours, and
    // each record swaps one hour for its time. Example: with 10 levels and records of 100 and 200,
    // the total is 36000 - 7200 + 300 = 29100.
    constexpr float missing_level_time = 3600.0f;
    std::map<UserKey, size_t> positions;
    // A player's row, added without medals and with every level's time missing.
    const auto row_of = [&](const boost::uuids::uuid& uuid,
                            const std::string& name) -> TourneyRankEntry& {
        // Rows are tracked by index rather than by reference, because push_back can move them.
        const auto [found, added] = positions.try_emplace(UserKey{uuid, name}, out.size());
        if (added) {
            TourneyRankEntry rank;
            rank.uuid = uuid;
            rank.name = name;
            rank.total_time = static_cast<float>(level_count) * missing_level_time;
            out.push_back(rank);
        }
        return out[found->second];
    };
    // The current player has a row before a first record too, so that the table shows where
    // the player stands among the rivals.
    if (const AdventureEntry current = CurUserEntry(0.0f); !current.name.empty())
        row_of(current.uuid, current.name);
    for (const auto& [level_id, table] : _tourney) {
        for (const AdventureEntry& entry : table) {
            if (entry.name.empty())
                continue;
            TourneyRankEntry& rank = row_of(entry.uuid, entry.name);
            // Without the depot the medal is 3, so only the time counts; only medals 0 to 2 are
            // tallied.
            const int medal = tourney ? tourney->GetMedal(level_id, entry.time) : 3;
            if (medal >= 0 && medal < 3)
                ++rank.medals[medal];
            rank.total_time += entry.time - missing_level_time;
        }
    }
    // More medals of index 0 wins first, then index 1, then index 2, and a lower total time breaks
    // the final tie.
    std::sort(out.begin(), out.end(), [](const TourneyRankEntry& a, const TourneyRankEntry& b) {
        for (int m = 0; m < 3; ++m)
            if (a.medals[m] != b.medals[m])
                return a.medals[m] > b.medals[m];
        return a.total_time < b.total_time;
    });
}

void CHiscores::SaveIfChanged()
{
    if (_dirty)
        Save();
}

// Results booked after a failed save are retried here.
CHiscores::~CHiscores() { SaveIfChanged(); }

CHiscores* CreateHiscores(const std::string& path, DataFilter save_filter, DataFilter load_filter)
{
    return hiscores_holder.Create(path, save_filter, load_filter);
}
