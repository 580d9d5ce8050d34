/*
 * Checks NextScene against a table. It gives the current scene, the result that scene ended with
 * and the scene it was entered from, and NextScene names the next scene and its entry parameter. A
 * combination that no row covers returns an empty optional, which ends the run.
 */
#include "scene_ids.h"
#include "scene_switch_table.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    int current;
    int result;
    int previous;
    std::optional<SceneSwitch> next;
};

TEST(SceneSwitchTable, NamesTheNextSceneAndItsEntryParameter)
{
    // The previous scene picks the target for the city. With result 1, coming from the menu goes
    // back to the menu with entry 3, coming from the shop goes to the shop with entry 3, and
    // coming from the game goes to the game with entry 0. Coming from the splash gives nothing.
    const Case cases[] = {
        {SCENE_SPLASH, 0, 0, SceneSwitch{SCENE_MENU, 1}},
        {SCENE_MENU, 1, SCENE_SPLASH, SceneSwitch{SCENE_GAME, 0}},
        {SCENE_MENU, 2, SCENE_GAME, SceneSwitch{SCENE_SHOP, 0}},
        {SCENE_MENU, 3, SCENE_SHOP, SceneSwitch{SCENE_CITY, 1}},
        {SCENE_MENU, 4, SCENE_CITY, SceneSwitch{SCENE_CITY, 3}},
        {SCENE_CITY, 1, SCENE_MENU, SceneSwitch{SCENE_MENU, 3}},
        {SCENE_CITY, 1, SCENE_SHOP, SceneSwitch{SCENE_SHOP, 3}},
        {SCENE_CITY, 1, SCENE_GAME, SceneSwitch{SCENE_GAME, 0}},
        {SCENE_CITY, 2, SCENE_MENU, SceneSwitch{SCENE_MENU, 4}},
        {SCENE_CITY, 2, SCENE_SHOP, SceneSwitch{SCENE_SHOP, 3}},
        {SCENE_CITY, 2, SCENE_GAME, SceneSwitch{SCENE_GAME, 0}},
        {SCENE_SHOP, 1, SCENE_MENU, SceneSwitch{SCENE_CITY, 1}},
        {SCENE_SHOP, 2, SCENE_CITY, SceneSwitch{SCENE_MENU, 1}},
        {SCENE_SHOP, 3, SCENE_MENU, SceneSwitch{SCENE_GAME, 0}},
        {SCENE_GAME, 1, SCENE_MENU, SceneSwitch{SCENE_CITY, 2}},
        {SCENE_GAME, 2, SCENE_CITY, SceneSwitch{SCENE_MENU, 1}},
        {SCENE_GAME, 3, SCENE_SHOP, SceneSwitch{SCENE_MENU, 2}},
        {SCENE_GAME, 4, SCENE_MENU, SceneSwitch{SCENE_SHOP, 0}},
        // Combinations no row names end the run.
        {SCENE_SPLASH, 1, 0, std::nullopt},
        {SCENE_MENU, 0, SCENE_SPLASH, std::nullopt},
        {SCENE_MENU, 5, SCENE_SPLASH, std::nullopt},
        {SCENE_CITY, 1, SCENE_SPLASH, std::nullopt},
        {SCENE_CITY, 2, 0, std::nullopt},
        {SCENE_CITY, 3, SCENE_MENU, std::nullopt},
        {SCENE_SHOP, 0, SCENE_MENU, std::nullopt},
        {SCENE_GAME, 5, SCENE_MENU, std::nullopt},
        {0, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        // The rows have no names, so each failure is labelled with its three inputs.
        SCOPED_TRACE(testing::Message() << "scene " << c.current << ", result " << c.result
                                        << ", from " << c.previous);
        // Comparing optionals needs SceneSwitch to compare equal field by field, and an empty
        // result matches only an empty expectation.
        EXPECT_EQ(NextScene(c.current, c.result, c.previous), c.next);
    }
}

} // namespace
