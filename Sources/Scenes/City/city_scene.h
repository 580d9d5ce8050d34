#pragma once

#include "step_runner.h"

#include "engine/observers.h"
#include "gui/widget/scene.h"

#include <boost/shared_ptr.hpp>

class CCommonCity;
class CScreenFader;

namespace ovra {
class CLabel;
}

// The player's city full screen between scenes, with a blinking invitation to click; the first
// click goes back where the player came from. Entry parameters: 1 from the shop or the menu,
// shown at once; 2 from the game, faded in from black; 3 from the menu to show the best city
// ever built, faded in, and replaced by the current city when the scene is left. It leaves with
// result 1 at once (entries 1) or 2 after a fade to black.
class CCityScene : public ovra::AScene, public ovra::IObserver {
public:
    // The runner's states.
    enum State : int { idle = 0, waiting_for_click = 2 };

    explicit CCityScene(boost::shared_ptr<CCommonCity> city);
    ~CCityScene() override;

    bool Load() override;
    void Unload() override {}
    void OnEnter() override;
    void OnLeave() override;
    bool UpdateAfterChildren(float dt) override;
    void RenderAfterChildren() override;
    void Render() override {}
    void OnLeftDown() override;
    void OnRightUp() override;
    // A press on a construction of the city counts as a click.
    void OnNotify(int kind, const ovra::core::variant&, const ovra::core::variant&) override;

    int GetRunnerState() const { return _runner.GetState(); }
    // The blinking invitation, for what looks at the screen; null when the scene file has none.
    const ovra::CLabel* GetClickLabel() const { return _click_label.get(); }

private:
    void StepShowNow();
    void StepFadeIn();
    void StepLeaveAtOnce();
    void StepFadeOutAndLeave();
    // The city is on screen: the invitation blinks and the info box may open.
    void Invite();
    void HideLabel();

    CStepRunner<CCityScene> _runner{this};
    boost::shared_ptr<CCommonCity> _city;
    boost::shared_ptr<CScreenFader> _fader;
    boost::shared_ptr<ovra::CLabel> _click_label; // empty when the scene file has none
};

// The scene the application keeps as the city.
boost::shared_ptr<CCityScene> CreateCityScene(boost::shared_ptr<CCommonCity> city);
