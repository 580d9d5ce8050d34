/*
 * Defines how the save tree writes and reads the player object and its nested types with
 * Boost.Serialization. Each serialize function handles both directions, so a field's place in it
 * is its place in the save, and the names given to make_nvp and BOOST_SERIALIZATION_NVP are its
 * tags. On loading, every function first hands the stored version to RefuseNewerVersion. CUser's
 * own function reaches the nested types through its fields and finishes by giving the player an
 * identity and restarting the run timer.
 */
#pragma once

// The player object as the save tree writes and reads it, field by field in a fixed order.

#include "Scenes/Game/Depots/game_data_chips_archive.h"
#include "Scenes/UserEvents/user_event_depot_archive.h"
#include "User/save_tree.h"
#include "User/user.h"

#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/array.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <boost/uuid/uuid_serialize.hpp>

// Every saved type carries the one save_tree_class_version, and the version each serialize
// receives while loading is the one stored with that type.
BOOST_CLASS_VERSION(CUser, save_tree_class_version)
BOOST_CLASS_VERSION(CUser::BlitzData, save_tree_class_version)
BOOST_CLASS_VERSION(CUser::CityState, save_tree_class_version)
BOOST_CLASS_VERSION(CUser::ConstructionState, save_tree_class_version)
BOOST_CLASS_VERSION(CUser::MediaHistory, save_tree_class_version)
BOOST_CLASS_VERSION(TrophyData, save_tree_class_version)

namespace boost::serialization {

template <class Archive>
void serialize(Archive& ar, TrophyData& trophy, unsigned version)
{
    // The check runs only while reading; writing always stamps the current version.
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<TrophyData>(version);
    // Points come before time, and reading takes the values back in exactly this order.
    ar& make_nvp("points", trophy.points);
    ar& make_nvp("time", trophy.time);
}

template <class Archive>
void serialize(Archive& ar, CUser::BlitzData& blitz, unsigned version)
{
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<CUser::BlitzData>(version);
    // These thirteen fields are written for each saved difficulty; reading fills them in the same
    // sequence over the BlitzData already there.
    ar& make_nvp("was_help_shown", blitz.was_help_shown);
    ar& make_nvp("playing_level_state", blitz.playing_level_state);
    ar& make_nvp("start_level", blitz.start_level);
    ar& make_nvp("level", blitz.level);
    ar& make_nvp("n_wins", blitz.n_wins);
    ar& make_nvp("shown_cup", blitz.shown_cup);
    ar& make_nvp("time_rate", blitz.time_rate);
    // The counter arrays go through boost/serialization/array.hpp as whole std::arrays of
    // counter_count entries.
    ar& make_nvp("resources", blitz.resources);
    ar& make_nvp("resource_avails", blitz.resource_avails);
    ar& make_nvp("restart_resources", blitz.restart_resources);
    ar& make_nvp("save_point", blitz.save_point);
    ar& make_nvp("save_score", blitz.save_score);
    ar& make_nvp("is_result_booked", blitz.is_result_booked);
}

template <class Archive>
void serialize(Archive& ar, CUser::ConstructionState& construction, unsigned version)
{
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<CUser::ConstructionState>(version);
    ar& make_nvp("has_plan", construction.has_plan);
    ar& make_nvp("bought", construction.bought);
    ar& make_nvp("upgrade", construction.upgrade);
}

template <class Archive>
void serialize(Archive& ar, CUser::CityState& city, unsigned version)
{
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<CUser::CityState>(version);
    // The constructions map is saved whole, keyed by name; loading replaces its entries.
    ar& make_nvp("constructions", city.constructions);
}

template <class Archive>
void serialize(Archive& ar, CUser::MediaHistory& media, unsigned version)
{
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<CUser::MediaHistory>(version);
    ar& make_nvp("level", media.level);
    ar& make_nvp("background", media.background);
    ar& make_nvp("music", media.music);
}

} // namespace boost::serialization

template <class Archive>
void CUser::serialize(Archive& ar, unsigned version)
{
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<CUser>(version);
    // The identity comes first; a nil one on reading is replaced at the end of this function.
    ar& BOOST_SERIALIZATION_NVP(_uuid);
    ar& BOOST_SERIALIZATION_NVP(_reserved_flag);
    ar& BOOST_SERIALIZATION_NVP(_was_intro_shown);
    ar& BOOST_SERIALIZATION_NVP(_was_menu_trophy_button_shown);
    ar& BOOST_SERIALIZATION_NVP(_was_menu_tourney_button_shown);
    ar& BOOST_SERIALIZATION_NVP(_was_menu_blitz_button_shown);
    ar& BOOST_SERIALIZATION_NVP(_adv_is_enabled);
    ar& BOOST_SERIALIZATION_NVP(_adv_is_started);
    ar& BOOST_SERIALIZATION_NVP(_adv_is_finished);
    ar& BOOST_SERIALIZATION_NVP(_adv_is_completed);
    ar& BOOST_SERIALIZATION_NVP(_adv_was_finished);
    ar& BOOST_SERIALIZATION_NVP(_adv_was_completed);
    ar& BOOST_SERIALIZATION_NVP(_adv_playing_level_state);
    ar& BOOST_SERIALIZATION_NVP(_adv_level);
    // _counters and _avails point into these arrays or into the shared zero ones and are not saved
    // themselves. Loading rewrites the arrays in place, so the pointers keep their mode and read
    // the loaded values.
    ar& BOOST_SERIALIZATION_NVP(_adv_resources);
    ar& BOOST_SERIALIZATION_NVP(_adv_resource_avails);
    ar& BOOST_SERIALIZATION_NVP(_adv_prize_resources);
    ar& BOOST_SERIALIZATION_NVP(_adv_level_bonus_resources);
    ar& BOOST_SERIALIZATION_NVP(_adv_n_completed_levels);
    ar& BOOST_SERIALIZATION_NVP(_adv_cur_scene);
    ar& BOOST_SERIALIZATION_NVP(_adv_n_lives_delta);
    ar& BOOST_SERIALIZATION_NVP(_trn_is_enabled);
    ar& BOOST_SERIALIZATION_NVP(_trn_max_avail_level);
    ar& BOOST_SERIALIZATION_NVP(_blz_is_enabled);
    ar& BOOST_SERIALIZATION_NVP(_blz_difficulty);
    // Only difficulties 1 to 3 are saved, each under its own tag; the unused entry 0 is never
    // written or read.
    ar& make_nvp("blitz_easy", _blitz[BLITZ_DIFFICULTY_EASY]);
    ar& make_nvp("blitz_normal", _blitz[BLITZ_DIFFICULTY_NORMAL]);
    ar& make_nvp("blitz_hard", _blitz[BLITZ_DIFFICULTY_HARD]);
    ar& BOOST_SERIALIZATION_NVP(_ext_is_enabled);
    ar& BOOST_SERIALIZATION_NVP(_ext_is_started);
    ar& BOOST_SERIALIZATION_NVP(_ext_is_finished);
    ar& BOOST_SERIALIZATION_NVP(_ext_is_completed);
    ar& BOOST_SERIALIZATION_NVP(_ext_was_finished);
    ar& BOOST_SERIALIZATION_NVP(_ext_was_completed);
    ar& BOOST_SERIALIZATION_NVP(_ext_playing_level_state);
    ar& BOOST_SERIALIZATION_NVP(_ext_level);
    ar& BOOST_SERIALIZATION_NVP(_ext_resources);
    ar& BOOST_SERIALIZATION_NVP(_ext_resource_avails);
    ar& BOOST_SERIALIZATION_NVP(_ext_cur_scene);
    ar& BOOST_SERIALIZATION_NVP(_was_resource_avail_levels);
    ar& BOOST_SERIALIZATION_NVP(_trophies);
    ar& BOOST_SERIALIZATION_NVP(_trophies_send_login);
    // A reference to the secret service's entry, never the password itself.
    ar& BOOST_SERIALIZATION_NVP(_trophies_send_password);
    ar& BOOST_SERIALIZATION_NVP(_city);
    ar& BOOST_SERIALIZATION_NVP(_i_epoch);
    ar& BOOST_SERIALIZATION_NVP(_best_city);
    ar& BOOST_SERIALIZATION_NVP(_media_history);
    ar& BOOST_SERIALIZATION_NVP(_media_level);
    // The epoch-start snapshot is saved too, so RestartEpoch after a reload returns to the same
    // epoch start.
    ar& BOOST_SERIALIZATION_NVP(_adv_start_epoch_level);
    ar& BOOST_SERIALIZATION_NVP(_adv_start_epoch_finished_levels);
    ar& BOOST_SERIALIZATION_NVP(_adv_start_epoch_lives_delta);
    ar& BOOST_SERIALIZATION_NVP(_adv_start_epoch_resources);
    ar& BOOST_SERIALIZATION_NVP(_adv_start_epoch_resource_avails);
    ar& BOOST_SERIALIZATION_NVP(_adv_start_epoch_prize_resources);
    ar& BOOST_SERIALIZATION_NVP(_adv_start_epoch_city);
    // Chip and user-event states use the archive functions from their own headers included above.
    ar& BOOST_SERIALIZATION_NVP(_adv_start_epoch_chips);
    ar& BOOST_SERIALIZATION_NVP(_adv_start_epoch_trophies);
    ar& BOOST_SERIALIZATION_NVP(_adv_start_epoch_user_events);
    ar& BOOST_SERIALIZATION_NVP(_adv_start_epoch_media_level);
    // Nothing after the fields runs while writing, so saving changes neither the identity nor the
    // timer.
    if constexpr (Archive::is_loading::value) {
        // A fresh game carries no identity: the player gets one on the first load and keeps it.
        if (_uuid.is_nil())
            _uuid = boost::uuids::random_generator()();
        // The session is timed from the load, not from the object's construction.
        _run_timer.Restart();
    }
}
