// The root of the save tree: the application writes and reads, in this order, the player, the
// chips, the user events, the trophy room and the game scene.

#include "game_save_tree.h"

#include "depot_providers.h"
#include "game.h"
#include "Scenes/City/common_city.h"
#include "Scenes/Common/common_dialogs.h"
#include "Scenes/Game/Depots/game_data_chips_archive.h"
#include "Scenes/Game/game_scene.h"
#include "Scenes/Game/game_scene_levels_archive.h"
#include "Scenes/Trophies/trophy_room_dialog.h"
#include "Scenes/Trophies/trophy_room_state_archive.h"
#include "Scenes/UserEvents/user_event_depot_archive.h"
#include "User/profile_serializer.h"
#include "User/save_tree.h"
#include "User/user_archive.h"

#include <boost/serialization/nvp.hpp>

#include <stdexcept>

namespace {

// A section of the tree whose owner keeps no saved state yet: written and read empty, so that
// the sections after it keep their place.
struct EmptySaveSection {
    template <class Archive>
    void serialize(Archive&, unsigned version)
    {
        if constexpr (Archive::is_loading::value)
            RefuseNewerVersion<EmptySaveSection>(version);
    }
};

template <class T>
T& saved_object(T* object, const char* name)
{
    if (!object)
        throw std::logic_error(std::string("Save tree: no ") + name + " to save or load");
    return *object;
}

} // namespace

BOOST_CLASS_VERSION(EmptySaveSection, save_tree_class_version)
BOOST_CLASS_VERSION(CGame, save_tree_class_version)

bool SaveTreeObjectsExist()
{
    return user_holder.Get() && chips_depot_holder.Get() && user_event_depot_holder.Get();
}

template <class Archive>
void CGame::serialize(Archive& ar, unsigned version)
{
    using boost::serialization::make_nvp;
    if constexpr (Archive::is_loading::value)
        RefuseNewerVersion<CGame>(version);
    ar& make_nvp("UserData", saved_object(user_holder.Get(), "player"));
    ar& make_nvp("ChipsData", saved_object(chips_depot_holder.Get(), "chips depot"));
    ar& make_nvp("UserEvents", saved_object(user_event_depot_holder.Get(), "user events"));
    // Before the common dialogs exist the room's state is written and read as a fresh one.
    CTrophyRoomDialog* room = _common_dialogs ? _common_dialogs->GetTrophyRoomDialog().get() : nullptr;
    TrophyRoomState no_room;
    ar& make_nvp("TrophyRoom", room ? room->GetSavedState() : no_room);
    if constexpr (Archive::is_loading::value) {
        if (room)
            room->RefreshTrophies();
        ResetPrevSceneId();
        // Whoever loads a player, the city the scenes share shows that player's town.
        if (_common_city)
            _common_city->LoadUserCity(false);
    }
    // The levels in play; a run without the game scene keeps the section's place.
    if (_game_scene) {
        ar& make_nvp("GameScene", _game_scene->GetLevels());
    } else {
        EmptySaveSection game_scene;
        ar& make_nvp("GameScene", game_scene);
    }
}

std::unique_ptr<CUserProfiles::ISerializable> MakeGameSerializer(unsigned archive_type,
                                                                 CGame& game)
{
    return MakeProfileSerializer(archive_type, &game);
}
