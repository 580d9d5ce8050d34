/*
 * A scene is a widget container the size of the logical screen, with a load state moved by
 * LoadScene, Start, Stop, FinishScene and UnloadScene around the subclass hooks. While the state
 * is not active, Update returns false, so the container skips its children's updates that frame.
 */
#include "gui/widget/scene.h"

#include "core/accessors.h"
#include "kernel/graphics.h"

namespace ovra {

AScene::AScene(const std::string& id) : AWidgetContainer(KEYBOARD_FOCUSABLE)
{
    SetId(id);
    // The logical screen; a scene made without a graphics device keeps the size 0 x 0.
    if (kernel::graphics.IsValid())
        SetSize(static_cast<float>(kernel::graphics->GetWidth()),
                static_cast<float>(kernel::graphics->GetHeight()));
}

// A FinishScene called from OnEnter does not last: after the hook the state becomes active and the
// result and finished flag are reset.
void AScene::Start()
{
    _scene_state = SCENE_ENTERING;
    OnEnter();
    _scene_state = SCENE_ACTIVE;
    _result = 0;
    _finished = false;
}

void AScene::Stop()
{
    _scene_state = SCENE_LEAVING;
    OnLeave();
    _scene_state = SCENE_LOADED;
    _entry_param = 0;
}

void AScene::FinishScene(int32_t result)
{
    _scene_state = SCENE_LEAVING;
    _finished = true;
    _result = result;
}

bool AScene::Update(float) { return _scene_state == SCENE_ACTIVE; }

bool AScene::UpdateAfterChildren(float) { return _scene_state == SCENE_ACTIVE; }

// An active scene is stopped, unloaded, loaded and started again between OnReloadBegin and
// OnReloadEnd. If Load fails, the scene stays not loaded, is not restarted, and OnReloadEnd is not
// called.
bool AScene::LoadScene()
{
    const int32_t state_before = _scene_state;
    if (state_before == SCENE_ENTERING || state_before == SCENE_LEAVING)
        return false;
    const bool rebuild = state_before == SCENE_LOADED || state_before == SCENE_ACTIVE;
    if (rebuild) {
        OnReloadBegin();
        if (state_before == SCENE_ACTIVE)
            Stop();
        if (_scene_state == SCENE_LOADED) {
            Unload();
            _scene_state = SCENE_NOT_LOADED;
        }
    }
    if (!Load())
        return false;
    _scene_state = SCENE_LOADED;
    if (rebuild) {
        if (state_before == SCENE_ACTIVE)
            Start();
        OnReloadEnd();
    }
    return true;
}

// Only a loaded scene that is not active is unloaded; an active one must be stopped first.
void AScene::UnloadScene()
{
    if (_scene_state != SCENE_LOADED)
        return;
    Unload();
    _scene_state = SCENE_NOT_LOADED;
}

} // namespace ovra
