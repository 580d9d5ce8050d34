#include "Scenes/Splash/splash_scene.h"

CSplashScene::CSplashScene(IGameInit& init) : AScene("splash"), _init(init) {}

bool CSplashScene::Update(float dt)
{
    while (_next_step < _init.GetStepCount())
        _init.InitStep(_next_step++);
    return AScene::Update(dt);
}
