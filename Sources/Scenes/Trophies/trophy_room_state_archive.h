/*
 * Writes and reads TrophyRoomState's four fields by name for the save tree, under the save tree's
 * class version.
 */
#pragma once

// The trophy room's state as the save tree writes and reads it ("TrophyRoom").

#include "Scenes/Trophies/trophy_room_state.h"
#include "User/save_tree.h"

#include <boost/serialization/map.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

BOOST_CLASS_VERSION(TrophyRoomState, save_tree_class_version)

template <class Archive>
void TrophyRoomState::serialize(Archive& ar, unsigned version)
{
    using boost::serialization::make_nvp;
    // A newer save version is refused before anything is read. The map and the list are cleared so
    // nothing set up earlier, such as CountTrophies' not-shown entries, stays beside what the save
    // holds.
    if constexpr (Archive::is_loading::value) {
        RefuseNewerVersion<TrophyRoomState>(version);
        _trophies_state.clear();
        _sent_logins.clear();
    }
    // Writing and reading share this sequence, so a field's name and place must not change without
    // the version.
    ar& make_nvp("_trophies_state", _trophies_state);
    ar& make_nvp("_status", _status);
    ar& make_nvp("_sent_logins", _sent_logins);
    ar& make_nvp("_glare_submit_button", _glare_submit_button);
}
