#pragma once

// The levels in play as the save tree writes and reads them under "GameScene", after the
// player: a record's body is there only while the player has a level in play in its mode, and
// the player, read first, lets reading take the decision that writing took.

#include "Scenes/Game/game_scene_levels.h"
#include "User/save_tree.h"
#include "User/user.h"
#include "depot_providers.h"

#include <boost/serialization/array.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include <stdexcept>

BOOST_CLASS_VERSION(CPlayTimer, save_tree_class_version)
BOOST_CLASS_VERSION(LevelPlayStatistics, save_tree_class_version)
BOOST_CLASS_VERSION(BonusStatData, save_tree_class_version)
BOOST_CLASS_VERSION(PlayingLevelData, save_tree_class_version)
BOOST_CLASS_VERSION(CGameSceneLevels, save_tree_class_version)

namespace boost::serialization {

template <class Archive>
void serialize(Archive& ar, CPlayTimer& timer, unsigned version)
{
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<CPlayTimer>(version);
    ar& make_nvp("_time_max", timer._time_max);
    ar& make_nvp("_time_left", timer._time_left);
    ar& make_nvp("_is_started", timer._is_started);
    ar& make_nvp("_play_time", timer._play_time);
}

template <class Archive>
void serialize(Archive& ar, BonusStatData& event, unsigned version)
{
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<BonusStatData>(version);
    ar& make_nvp("bonus_type", event.bonus_type);
    ar& make_nvp("time", event.time);
}

template <class Archive>
void serialize(Archive& ar, LevelPlayStatistics& s, unsigned version)
{
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<LevelPlayStatistics>(version);
    ar& make_nvp("n_puzzles", s.n_puzzles);
    ar& make_nvp("n_puzzle_cells", s.n_puzzle_cells);
    ar& make_nvp("n_puzzles_broke", s.n_puzzles_broke);
    ar& make_nvp("n_puzzle_cells_broke", s.n_puzzle_cells_broke);
    ar& make_nvp("n_locks", s.n_locks);
    ar& make_nvp("n_locked_chips", s.n_locked_chips);
    ar& make_nvp("n_freezes", s.n_freezes);
    ar& make_nvp("time", s.time);
    ar& make_nvp("time_left", s.time_left);
    ar& make_nvp("time_max", s.time_max);
    ar& make_nvp("n_locks_broke", s.n_locks_broke);
    ar& make_nvp("n_locked_chips_broke", s.n_locked_chips_broke);
    ar& make_nvp("n_freezes_broke", s.n_freezes_broke);
    ar& make_nvp("resources", s.resources);
    ar& make_nvp("bonus_res_type", s.bonus_res_type);
    ar& make_nvp("bonus_res_amount", s.bonus_res_amount);
    ar& make_nvp("n_lives_gain", s.n_lives_gain);
    ar& make_nvp("n_lives_loss", s.n_lives_loss);
    ar& make_nvp("was_time_alert", s.was_time_alert);
    ar& make_nvp("n_extra_time_used", s.n_extra_time_used);
    ar& make_nvp("max_match_length", s.max_match_length);
    ar& make_nvp("max_match_score", s.max_match_score);
    ar& make_nvp("n_matches", s.n_matches);
    ar& make_nvp("max_fall_len", s.max_fall_len);
    ar& make_nvp("bonus_gains", s.bonus_gains);
    ar& make_nvp("bonus_uses", s.bonus_uses);
}

template <class Archive>
void serialize(Archive& ar, PlayingLevelData& level, unsigned version)
{
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<PlayingLevelData>(version);
    const CUser* user = user_holder.Get();
    if (!user)
        throw std::logic_error("Save tree: no player to decide the levels in play");
    if (!user->IsPlayingLevel(level.mode, level.difficulty))
        return; // nothing written; on reading the record keeps what it holds
    ar& make_nvp("game_field", level.game_field);
    ar& make_nvp("level_statistics", level.level_statistics);
    ar& make_nvp("play_timer", level.play_timer);
}

} // namespace boost::serialization

// The tourney's level is never saved: it is not resumed after the program restarts.
template <class Archive>
void CGameSceneLevels::serialize(Archive& ar, unsigned version)
{
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<CGameSceneLevels>(version);
    ar& make_nvp("adventure", _levels[ADVENTURE]);
    ar& make_nvp("blitz_easy", _levels[BLITZ_EASY]);
    ar& make_nvp("blitz_normal", _levels[BLITZ_NORMAL]);
    ar& make_nvp("blitz_hard", _levels[BLITZ_HARD]);
    ar& make_nvp("extras", _levels[EXTRAS]);
    ar& make_nvp("hints_to_show", _hints_to_show);
    if constexpr (Archive::is_loading::value)
        _cur_level = nullptr; // the next entry into the scene loads its level afresh
}
