#pragma once

#include "Scenes/Game/Depots/chip_state_data.h"
#include "Scenes/UserEvents/user_event_records.h"
#include "User/game_mode.h"

#include "core/noncopyable.h"
#include "core/timer.h"

#include <boost/uuid/uuid.hpp>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace ovra {
class CGameValue;
}
struct LevelPlayStatistics;

enum PlayingLevelState : int {
    LEVEL_NOT_PLAYING = 0,
    LEVEL_PLAYING = 1,
    LEVEL_WON = 2, // won and its results booked
};

// The counters every mode keeps, indexed alike: resources 1 to 3, the score, the lives, and the
// charges of the nine bonuses from counter 10 on. The others are spare.
inline constexpr int counter_count = 19;
enum CounterIndex : int {
    COUNTER_RESOURCE_1 = 1,
    COUNTER_SCORE = 4,
    COUNTER_LIVES = 5,
    COUNTER_FIRST_BONUS = 10,
    COUNTER_LAST_CHANCE = 18,
};

// The notifications the player object posts to its observers.
enum UserNotification : int {
    NOTIFY_TROPHY_ADDED = 101,       // the trophy's name
    NOTIFY_LIVES_CHANGED = 102,      // the change of the adventure lives
    NOTIFY_ADVENTURE_RESET = 103,
};

using Counters = std::array<int, counter_count>;
using CounterFlags = std::array<bool, counter_count>;
using CounterLevels = std::array<unsigned, counter_count>;

// The current player: progress in every mode, the counters with their limits (published as
// named values), the city, the trophies and the snapshot of the adventure's current epoch.
// One object lives for the whole run; another player's state is loaded into it.
class CUser : private ovra::core::noncopyable {
public:
    struct BlitzData {
        bool was_help_shown = false;
        PlayingLevelState playing_level_state = LEVEL_NOT_PLAYING;
        unsigned start_level = ~0u; // all ones: no run
        unsigned level = ~0u;
        unsigned n_wins = 0;
        std::string shown_cup;
        float time_rate = 1.0f;
        Counters resources{};
        CounterFlags resource_avails{};
        Counters restart_resources{};
        unsigned save_point = ~0u; // all ones: no cup reached
        int save_score = 0;
        // The run's result went into the hiscores when its clock ran out: ending the run does
        // not book it a second time.
        bool is_result_booked = false;
    };

    struct ConstructionState {
        bool has_plan = false;
        bool bought = false;
        unsigned upgrade = 0;
    };

    struct CityState {
        std::map<std::string, ConstructionState> constructions;

        // The sum of upgrade + 1 over the constructions: the larger city is the better one.
        unsigned GetSize() const;
    };

    struct MediaHistory {
        unsigned level = 0;
        unsigned background = 0;
        std::string music;
    };

    struct CounterLimits {
        int min = 0;
        int max = 0;
    };

    CUser();

    // Mode 0 is no mode; difficulty 0 keeps the current blitz difficulty (easy before any).
    void SetMode(int mode, int difficulty);
    void SetBlitzDifficulty(int difficulty);

    int GetCounter(int index) const { return (*_counters)[index]; }
    // Adds within the counter's limits; notifies a gain and, in adventure, turns score into
    // lives and reports every change of the lives.
    void AddCounter(int index, int delta);
    void ResetBonusCharge(int bonus);
    bool IsBonusCharged(int bonus) const;
    int GetScore(int mode, int difficulty) const;

    void GetCounterLimits(int index, int& min, int& max) const;
    void SetCounterLimits(int index, int min, int max);
    int GetResourceFlags(int index) const { return _resource_flags[index]; }
    void SetResourceFlags(int index, int flags) { _resource_flags[index] = flags; }

    bool IsResourceAvailable(int index) const { return (*_avails)[index]; }
    void SetResourceAvailable(int index);
    // Level all ones: whether the resource was ever available.
    bool IsResourceAvailableAtLevel(int index, unsigned level) const;

    static const std::string& GetGameValueName(int index);
    static ovra::CGameValue* GetGameValue(int index);

    // Levels in play, per mode (0: the current mode; difficulty 0: the current one). A mode
    // outside 1 to 4 reads as no level in play and is never written.
    bool IsPlayingLevel(int mode, int difficulty) const;
    void StartPlayingLevel(int mode, int difficulty);
    // The current level of a mode; all ones for no mode.
    unsigned GetLevel(int mode, int difficulty) const;
    void SetLevel(unsigned level, int mode, int difficulty);
    // Moves on by one level, or by the level skip when one is set.
    void NextLevel(int mode, int difficulty);
    // Ends the level in play; in adventure, banks what the level won.
    void FinishPlayingLevel(int mode, int difficulty);
    // Books the results of the level in play once (later calls for the same level do nothing)
    // and tells the user events. In adventure it also chooses the level's bonus resource and
    // amount and writes them, with the prizes, into the statistics.
    void ApplyLevelResults(LevelPlayStatistics& statistics, int mode, int difficulty);
    // What every adventure level won adds to its bonus from now on.
    void AddPrizeResource(int index, int amount);

    // The adventure and its epochs. An epoch's start is kept so that it can be played again.
    void StartAdventure();
    void FinishAdventure();
    void CompleteAdventure();
    void SaveEpochStart();
    void RestartEpoch();
    void NextEpoch();
    bool AllEpochsDone() const;
    // Fewer adventure levels completed than the adventure has.
    bool HasAdventureLevelsLeft() const;

    // Tourney, blitz and extras runs.
    void SetTourneyResource(int index) { _trn_resource_type = index; }
    // Level -1 keeps the chosen one (the first when none is).
    void ResetTourney(int level);
    // A blitz run from its first level or from the difficulty's save point (difficulty 0: the
    // current one); played again from its restart point.
    void StartBlitz(bool from_save_point, int difficulty);
    void RestartBlitz();
    // Ends the difficulty's run (0: the current one) and books its result unless that was
    // booked when its clock ran out.
    void EndBlitzRun(int difficulty);
    void StartExtras();
    void CompleteExtras();

    // The city of the current adventure; changing a construction adds it, asking does not.
    void GivePlan(const std::string& name);
    void BuyConstruction(const std::string& name);
    void SetConstructionUpgrade(const std::string& name, unsigned upgrade);
    bool IsConstructionBought(const std::string& name) const;
    bool HasConstructionPlan(const std::string& name) const;
    unsigned GetBoughtConstructionCount() const;

    // A trophy already held keeps its first data; either way the addition is told.
    void AddTrophy(const std::string& name, const TrophyData& data);
    bool HasTrophy(const std::string& name) const { return _trophies.count(name) != 0; }

    // The backgrounds and music of the adventure's levels. Background -1 and an empty music
    // keep those in force at the level.
    void AddMediaHistory(unsigned level, int background, const std::string& music);
    std::string GetLevelMusic(int mode) const;
    unsigned GetLevelBackground(int mode) const;
    // Now and then a new background or one of the music of the history for the next levels.
    void RandomizeMedia();

    // The saved fields (User/user_archive.h); loading gives a player without an identity a
    // new one and restarts the run timer.
    template <class Archive>
    void serialize(Archive& ar, unsigned version);

    // Saved state.
    boost::uuids::uuid _uuid{};
    bool _reserved_flag = false;
    bool _was_intro_shown = false;
    bool _was_menu_trophy_button_shown = false;
    bool _was_menu_tourney_button_shown = false;
    bool _was_menu_blitz_button_shown = false;
    bool _adv_is_enabled = true;
    bool _adv_is_started = false;
    bool _adv_is_finished = false;
    bool _adv_is_completed = false;
    bool _adv_was_finished = false;
    bool _adv_was_completed = false;
    PlayingLevelState _adv_playing_level_state = LEVEL_NOT_PLAYING;
    unsigned _adv_level = 1;
    Counters _adv_resources{};
    CounterFlags _adv_resource_avails{};
    Counters _adv_prize_resources{};
    Counters _adv_level_bonus_resources{};
    unsigned _adv_n_completed_levels = 0;
    int _adv_cur_scene = 0; // 1 the shop, 2 the game scene
    int _adv_n_lives_delta = 0;
    bool _trn_is_enabled = false;
    unsigned _trn_max_avail_level = 0;
    bool _blz_is_enabled = false;
    int _blz_difficulty = 0; // 0 until one is chosen
    std::array<BlitzData, 4> _blitz{}; // by difficulty; 0 unused
    bool _ext_is_enabled = false;
    bool _ext_is_started = false;
    bool _ext_is_finished = false;
    bool _ext_is_completed = false;
    bool _ext_was_finished = false;
    bool _ext_was_completed = false;
    PlayingLevelState _ext_playing_level_state = LEVEL_NOT_PLAYING;
    unsigned _ext_level = ~0u;
    Counters _ext_resources{};
    CounterFlags _ext_resource_avails{};
    int _ext_cur_scene = 2;
    CounterLevels _was_resource_avail_levels{};
    std::map<std::string, TrophyData> _trophies;
    std::string _trophies_send_login;
    // The trophy service password is kept only in the desktop's secret service
    // (User/trophy_password.h): this is the reference to its entry, empty when none is kept.
    std::string _trophies_send_password;
    CityState _city;
    unsigned _i_epoch = 0;
    CityState _best_city;
    std::vector<MediaHistory> _media_history;
    unsigned _media_level = 0;
    int _adv_start_epoch_level = 1;
    int _adv_start_epoch_finished_levels = 0;
    int _adv_start_epoch_lives_delta = 0;
    Counters _adv_start_epoch_resources{};
    CounterFlags _adv_start_epoch_resource_avails{};
    Counters _adv_start_epoch_prize_resources{};
    CityState _adv_start_epoch_city;
    std::vector<ChipStateData> _adv_start_epoch_chips;
    std::map<std::string, TrophyData> _adv_start_epoch_trophies;
    std::vector<UserEventStateData> _adv_start_epoch_user_events;
    unsigned _adv_start_epoch_media_level = 0;

    // Not saved: kept across a switch of players.
    PlayingLevelState _trn_playing_level_state = LEVEL_NOT_PLAYING;
    int _trn_level = -1;
    float _trn_last_time = -1.0f;
    Counters _trn_resources{};
    CounterFlags _trn_resource_avails{};
    int _trn_resource_type = 0;
    int _game_mode = GAME_MODE_NONE;
    Counters* _counters;
    CounterFlags* _avails;
    Counters _resource_flags{}; // bit 0: the resource blinks
    std::array<CounterLimits, counter_count> _counter_limits{};
    ovra::core::timer<ovra::core::system_clock> _run_timer;
    int _level_skip = 0;

private:
    void RegisterGameValues();
    PlayingLevelState* PlayingState(int mode, int difficulty);
    const PlayingLevelState* PlayingState(int mode, int difficulty) const;
    // The entry of the media history in force at a mode's level; null for an empty history.
    const MediaHistory* MediaAtLevel(int mode) const;
    // The adventure's best city becomes the current one when that is larger.
    void KeepBestCity();
    // The current epoch's background and music from the level on.
    void AddEpochMedia(unsigned level);
    // False while the counters are the shared zero arrays of no mode: they are never written.
    bool HasCounters() const;
    BlitzData* Blitz(int difficulty);
    // The difficulty 1 to 3 that an operation's difficulty stands for; 0 for none.
    int ResolveDifficulty(int difficulty) const;
    void NextBlitzLevel(int difficulty, int skip);
    void BookAdventureResults(LevelPlayStatistics& statistics);
    // A won level counts towards the cups; a lost one books the run in the hiscores.
    void BookBlitzResults(const LevelPlayStatistics& statistics, int difficulty);
    // The bonuses of a blitz level: those the adventure made available by that level.
    void SetBlitzBonusAvails(BlitzData& blitz) const;
    const BlitzData* Blitz(int difficulty) const;
};

CUser* CreateUser();
