/*
 * Gives each test fresh named values and a fresh notification hub through GameSystems, and records
 * three kinds of notification as they arrive. SetUp makes the systems before it subscribes.
 * TearDown unsubscribes before the systems, and with them the hub, are destroyed.
 */
#include "game/game_objects_fixture.h"

#include "xml_text.h"

#include "Scenes/Game/Depots/game_data_adventure.h"
#include "Scenes/Game/Depots/game_data_common.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"

void GameObjectsFixture::SetUp()
{
    _systems.emplace();
    for (int kind : {NOTIFY_TROPHY_ADDED, NOTIFY_LIVES_CHANGED, NOTIFY_ADVENTURE_RESET})
        ovra::engine::observers->AddObserver(this, kind);
}

void GameObjectsFixture::TearDown()
{
    ovra::engine::observers->RemoveObserver(this, 0);
    _systems.reset();
}

void GameObjectsFixture::MakeCommonDepot(const std::string& attributes)
{
    CreateCommonDepot(XmlElement("<Common " + attributes + "/>", "Common"));
}

void GameObjectsFixture::MakeAdventureDepot(const std::string& inside)
{
    CreateAdventureDepot(XmlElement("<Adventure>" + inside + "</Adventure>", "Adventure"));
}

CUser& GameObjectsFixture::MakeUser() { return *CreateUser(); }

ovra::core::variant GameObjectsFixture::Refreshed(const std::string& name)
{
    ovra::CGameValue* value = ovra::engine::values->FindValue(name);
    EXPECT_NE(value, nullptr) << name;
    if (!value)
        return {};
    // The getter runs when there is one, so the variant returned is current rather than the last
    // one stored. A missing name fails the expectation and returns an empty variant.
    if (value->_getter)
        value->_getter(*value);
    return value->_value;
}

void GameObjectsFixture::OnNotify(int kind, const ovra::core::variant& a, const ovra::core::variant&)
{
    // Only the first argument is kept, in the order the notifications were posted.
    _notifications.push_back({kind, a});
}
