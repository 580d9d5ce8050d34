/*
 * Finds the next scene and its entry parameter by searching a fixed table from the top. The first
 * row that matches the current scene, the result and the previous scene wins; a row that takes any
 * previous scene skips that last check.
 */
#include "scene_switch_table.h"

#include "scene_ids.h"

#include <array>

namespace {

// Zero is no scene's id, so it can mark a row that takes any previous scene.
constexpr int any_scene = 0;

struct SwitchRow {
    int current;
    int result;
    int previous; // any_scene: whatever it was
    SceneSwitch next;
};

constexpr std::array<SwitchRow, 18> rows{{
    {SCENE_SPLASH, 0, any_scene, {SCENE_MENU, 1}},
    {SCENE_MENU, 1, any_scene, {SCENE_GAME, 0}},
    {SCENE_MENU, 2, any_scene, {SCENE_SHOP, 0}},
    {SCENE_MENU, 3, any_scene, {SCENE_CITY, 1}},
    {SCENE_MENU, 4, any_scene, {SCENE_CITY, 3}},
    {SCENE_CITY, 1, SCENE_MENU, {SCENE_MENU, 3}},
    {SCENE_CITY, 1, SCENE_SHOP, {SCENE_SHOP, 3}},
    {SCENE_CITY, 1, SCENE_GAME, {SCENE_GAME, 0}},
    {SCENE_CITY, 2, SCENE_MENU, {SCENE_MENU, 4}},
    {SCENE_CITY, 2, SCENE_SHOP, {SCENE_SHOP, 3}},
    {SCENE_CITY, 2, SCENE_GAME, {SCENE_GAME, 0}},
    {SCENE_SHOP, 1, any_scene, {SCENE_CITY, 1}},
    {SCENE_SHOP, 2, any_scene, {SCENE_MENU, 1}},
    {SCENE_SHOP, 3, any_scene, {SCENE_GAME, 0}},
    {SCENE_GAME, 1, any_scene, {SCENE_CITY, 2}},
    {SCENE_GAME, 2, any_scene, {SCENE_MENU, 1}},
    {SCENE_GAME, 3, any_scene, {SCENE_MENU, 2}},
    {SCENE_GAME, 4, any_scene, {SCENE_SHOP, 0}},
}};

} // namespace

std::optional<SceneSwitch> NextScene(int current, int result, int previous)
{
    // For example, the city ending with 2 after the shop matches only its shop row, which gives
    // the shop with parameter 3.
    for (const SwitchRow& row : rows) {
        if (row.current == current && row.result == result &&
            (row.previous == any_scene || row.previous == previous))
            return row.next;
    }
    return std::nullopt;
}
