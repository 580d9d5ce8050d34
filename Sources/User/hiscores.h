#pragma once

#include "User/save_data_filter.h"
#include "User/save_file.h"

#include <boost/uuid/uuid.hpp>

#include <map>
#include <string>
#include <vector>

namespace ovra {
class CXmlNode;
}

// The hiscore tables of every player of the installation: per adventure level the best time,
// per tourney level each player's best time, per blitz difficulty the best runs. They live in
// "hiscores.xml" in the save folder, seeded on the first start from "Settings/hiscores.xml". A
// player is the pair of the player object's identity and the current profile's name.
class CHiscores {
public:
    struct AdventureEntry {
        boost::uuids::uuid uuid{};
        std::string name; // empty: an empty slot
        float time = -1.0f;
    };
    struct BlitzEntry {
        boost::uuids::uuid uuid{};
        std::string name;
        unsigned n_wins = 0;
        int score = 0;
    };
    struct TourneyRankEntry {
        boost::uuids::uuid uuid{};
        std::string name;
        unsigned medals[3] = {0, 0, 0};
        float total_time = 0.0f;
    };
    struct UserKey {
        boost::uuids::uuid uuid{};
        std::string name;
        bool operator<(const UserKey& other) const;
    };
    using AdventureTable = std::vector<AdventureEntry>;
    using BlitzTable = std::vector<BlitzEntry>;
    using TourneyTables = std::map<int, AdventureTable>;

    static constexpr size_t max_blitz_entries = 500;

    // path: the file in the save folder. Loads at once: the file, its backup, or the default.
    CHiscores(std::string path, DataFilter save_filter, DataFilter load_filter);
    CHiscores(const CHiscores&) = delete;
    CHiscores& operator=(const CHiscores&) = delete;
    // Writes the file when anything changed since the last save.
    ~CHiscores();

    const AdventureEntry& GetAdventureEntry(int level) const;
    const AdventureTable& GetTourneyTable(int level_id) const;
    const BlitzTable& GetBlitzTable(int difficulty) const;
    const TourneyTables& GetTourneyTables() const { return _tourney; }
    int FindCurUserTourney(const AdventureTable& table) const;
    // The pair names the current player.
    bool IsCurUser(const boost::uuids::uuid& uuid, const std::string& name) const;
    int FindCurUserBlitz(const BlitzTable& table) const;

    // Book the current player's result; a change is saved at once.
    void SetAdventureTime(int level, float time);
    void AddTourneyTime(int level_id, float time);
    void AddBlitzResult(int difficulty, unsigned n_wins, int score);

    int GetBlitzRank(int difficulty, unsigned n_wins, int score) const;
    // Inserts into a caller's table; the new entry's position, or -1 when it fell off the end.
    static int InsertBlitzEntry(BlitzTable& table, const BlitzEntry& entry);
    int InsertBlitzEntry(BlitzTable& table, unsigned n_wins, int score) const;
    void BuildTourneyRanking(std::vector<TourneyRankEntry>& out) const;

    // The default tourney tables (see CGameTourneyDepot::MakeDefaultHiscores) replace all.
    void SetTourneyTables(TourneyTables tables) { _tourney = std::move(tables); }

    // Writes the file; false (logged) when it could not be replaced.
    bool Save();
    bool IsDirty() const { return _dirty; }

private:
    void Load();
    void LoadDefault();
    // Reads a parsed document; false when it has no "Hiscores" element.
    bool ReadDocument(const ovra::CXmlNode& hiscores, bool is_default);
    std::vector<char> WriteDocument() const;
    void SaveIfChanged();
    AdventureEntry CurUserEntry(float time) const;

    CSaveFile _file;
    AdventureTable _adventure;
    TourneyTables _tourney;
    std::map<int, BlitzTable> _blitz;
    bool _dirty = false;
};

CHiscores* CreateHiscores(const std::string& path, DataFilter save_filter, DataFilter load_filter);
