#pragma once

#include "gui/widget/resultable.h"
#include "gui/widget/widget_container.h"

#include <string>

namespace ovra {

enum ESceneState : int32_t {
    SCENE_NOT_LOADED = 0,
    SCENE_LOADED = 1, // loaded and inactive
    SCENE_ENTERING = 2,
    SCENE_ACTIVE = 3,
    SCENE_LEAVING = 4,
};

// One screen of the program: a full-screen container that builds its content once (Load),
// may be rebuilt, and runs between Start and Stop. Its update returns false to tell the owner
// to switch; the owner then reads _result. The scene state is separate from the show state:
// the owner shows the scene (ShowNow), and a hidden scene is neither updated nor drawn.
class AScene : public AWidgetContainer, public AResultable {
public:
    explicit AScene(const std::string& id);

    void Start() override;
    void Stop() override;
    bool Update(float dt) override;
    bool UpdateAfterChildren(float dt) override;

    virtual bool Load() = 0;
    virtual void Unload() = 0;
    virtual void OnReloadBegin() {}
    virtual void OnReloadEnd() {}
    virtual void OnEnter() {}
    virtual void OnLeave() {}

    // Loads, or rebuilds a loaded scene (an active one is stopped and started again); refused
    // while entering or leaving.
    bool LoadScene();
    // Only a loaded scene that is not running unloads.
    void UnloadScene();

    int32_t GetSceneState() const { return _scene_state; }
    // Set by FinishScene; Start clears it.
    bool IsFinished() const { return _finished; }

    int32_t _entry_param = 0; // how the owner entered the scene; cleared by Stop

protected:
    // The scene ends itself: leaving, finished, with the result for its owner. Its update
    // then answers false, which tells the owner to switch.
    void FinishScene(int32_t result);

    int32_t _scene_state = SCENE_NOT_LOADED;
    bool _finished = false;
};

} // namespace ovra
