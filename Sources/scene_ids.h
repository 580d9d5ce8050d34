#pragma once

// The scenes of the game, by the id under which the application keeps them.
enum SceneId : int {
    SCENE_SPLASH = 1,
    SCENE_MENU = 2,
    SCENE_CITY = 3,
    SCENE_SHOP = 4,
    SCENE_GAME = 5,
};
