#pragma once

#include "Scenes/Shop/epochs_depot.h"
#include "depot_providers.h"

#include "game/started_game_fixture.h"

#include "xml/xml_file.h"

// The game started over its own data through the player and the chips, with the epochs read
// and the shop's settings at hand. A test frees the widgets it made before this tears down.
class ShippedShopTest : public StartedGameTest {
protected:
    void SetUp() override
    {
        StartedGameTest::SetUp();
        StartGame(10);
        CreateEpochsDepot("Settings/Scenes/Shop/epochs.xml");
        file = new ovra::CXmlFile("Settings/Scenes/Shop/shop.xml", false);
    }
    void TearDown() override
    {
        epochs_depot_holder.Destroy();
        StartedGameTest::TearDown();
    }

    ovra::core::ref_ptr<ovra::CXmlFile> file;
};
