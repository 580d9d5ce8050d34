/*
 * The city scene puts the shared city view on screen between other scenes and leaves it on the
 * first click. Load reads the invitation label from the scene file and makes the black fader.
 * OnEnter attaches the city and picks the first step from the entry parameter. Each frame,
 * UpdateAfterChildren updates the label and the fader and then runs the current step. A left
 * click, or a construction press passed on by the city, replaces that step with one of the two
 * leaving steps, which end the scene with its result.
 */
#include "Scenes/City/city_scene.h"

#include "Scenes/City/common_city.h"
#include "fade_effects.h"
#include "screen_fader.h"

#include "core/accessors.h"
#include "core/ref_ptr.h"
#include "effects/effect.h"
#include "engine/locale.h"
#include "kernel/graphics.h"
#include "objects/label.h"
#include "xml/xml_file.h"
#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

#include <utility>

namespace {

const char* const scene_file = "Settings/Scenes/City/city.xml";

// The values of _entry_param this scene acts on; any other value sets no step in OnEnter and none
// in OnLeftDown.
enum EntryParam : int { from_shop_or_menu = 1, from_game = 2, best_city = 3 };
// The results handed to FinishScene by the two leaving steps.
enum Result : int { left_at_once = 1, left_after_fade = 2 };
// Sub steps of the fading steps: on start a step sets its fade going, and on wait_for_fader it
// returns each frame until the fader stops.
enum Phase : int { start = 0, wait_for_fader = 1 };

} // namespace

CCityScene::CCityScene(boost::shared_ptr<CCommonCity> city)
    : AScene("City"), _city(std::move(city))
{
}

CCityScene::~CCityScene()
{
    UnloadScene();
}

boost::shared_ptr<CCityScene> CreateCityScene(boost::shared_ptr<CCommonCity> city)
{
    return boost::make_shared<CCityScene>(std::move(city));
}

bool CCityScene::Load()
{
    // The path has no "//", so GetId() is looked for from the document's top. When that element is
    // missing, the label lookup gives an invalid node and the scene runs without a label.
    const ovra::core::ref_ptr<ovra::CXmlFile> file(new ovra::CXmlFile(scene_file));
    const ovra::CXmlNode scene = file->SelectNode(GetId());
    if (const ovra::CXmlNode label = scene.SelectNode("ClickButtonLabel"); label.IsValid()) {
        // The label is placed at "left" and "top", which count as 0 when absent.
        _click_label = boost::make_shared<ovra::CLabel>(
            label.GetString("string"), ovra::engine::locale->GetStyle(label.GetString("style")),
            label.GetFloat("left", 0.0f), label.GetFloat("top", 0.0f));
        // The blink effect is added now but the label is hidden; Invite starts the effects and
        // shows it.
        _click_label->AddEffect(boost::make_shared<CBlinkEffect>(label.GetFloat("blink_period", 0.0f)));
        _click_label->SetVisible(false);
    }
    // The fader is a child of the scene, so it sits over the city widgets.
    _fader = MakeBlackFader();
    _fader->SetParent(this);
    _runner.SetState(waiting_for_click);
    // The scene covers the whole screen.
    SetSize(static_cast<float>(ovra::kernel::graphics->GetWidth()),
            static_cast<float>(ovra::kernel::graphics->GetHeight()));
    return true;
}

void CCityScene::OnEnter()
{
    _city->SetScene(this);
    switch (_entry_param) {
    case from_shop_or_menu:
        _runner.SetStep(&CCityScene::StepShowNow);
        break;
    case best_city:
        // The view is rebuilt with the best city; OnLeave puts the current city back.
        _city->LoadUserCity(true);
        _runner.SetStep(&CCityScene::StepFadeIn);
        break;
    case from_game:
        _runner.SetStep(&CCityScene::StepFadeIn);
        break;
    default:
        break;
    }
}

void CCityScene::OnLeave()
{
    // The view is shared: the other scenes show the current city.
    if (_entry_param == best_city)
        _city->LoadUserCity(false);
    // The blinking is stopped on leaving; Invite starts it again on the next visit.
    if (_click_label)
        _click_label->ForEachEffect(-1, &ovra::AEffect::Stop);
}

bool CCityScene::UpdateAfterChildren(float dt)
{
    if (_click_label)
        _click_label->Update(dt);
    // A second step a frame: the city's fades run at twice the fader's own speed.
    _fader->Update(dt);
    // The runner calls the current step once a frame; the scene keeps updating only while it is
    // active.
    _runner.Run();
    return GetSceneState() == ovra::SCENE_ACTIVE;
}

void CCityScene::RenderAfterChildren()
{
    if (_click_label)
        _click_label->Render();
}

void CCityScene::OnLeftDown()
{
    // The leaving step takes over from any step still running, so a click during the fade-in
    // leaves at once or fades out from there.
    if (_entry_param == from_shop_or_menu)
        _runner.SetStep(&CCityScene::StepLeaveAtOnce);
    else if (_entry_param == from_game || _entry_param == best_city)
        _runner.SetStep(&CCityScene::StepFadeOutAndLeave);
    _city->HideInfoNow();
    HideLabel();
}

void CCityScene::OnRightUp() { _city->HideInfoNow(); }

// Only a construction press counts; other notifications are ignored.
void CCityScene::OnNotify(int kind, const ovra::core::variant&, const ovra::core::variant&)
{
    if (kind == CCommonCity::construction_pressed)
        OnLeftDown();
}

void CCityScene::Invite()
{
    if (_click_label) {
        _click_label->ForEachEffect(-1, &ovra::AEffect::Start);
        _click_label->SetVisible(true);
    }
    // From here on, a hover on a construction may open the info box.
    _city->SetInfoEnabled(true);
}

void CCityScene::HideLabel()
{
    if (_click_label)
        _click_label->SetVisible(false);
}

void CCityScene::StepShowNow()
{
    // There is no fade from the shop or the menu: the fader is made clear at once.
    _fader->SetAlpha(fader_clear);
    Invite();
    _runner.Finish();
}

void CCityScene::StepFadeIn()
{
    if (_runner.GetSubStep() == start) {
        _fader->FadeIn(fader_dark, fader_clear);
        _runner.SetSubStep(wait_for_fader);
        return;
    }
    if (_fader->IsFading())
        return;
    Invite();
    _runner.Finish();
}

void CCityScene::StepLeaveAtOnce()
{
    HideLabel();
    // Disabling the info box also closes it and forgets the current construction.
    _city->SetInfoEnabled(false);
    _runner.Finish();
    // The runner is finished before the scene, so no step runs again after the result is set.
    FinishScene(left_at_once);
}

void CCityScene::StepFadeOutAndLeave()
{
    if (_runner.GetSubStep() == start) {
        // The info box is disabled before the fade so that no hover opens it while the screen
        // darkens.
        _city->SetInfoEnabled(false);
        _fader->FadeTo(fader_dark);
        _runner.SetSubStep(wait_for_fader);
        return;
    }
    if (_fader->IsFading())
        return;
    HideLabel();
    _runner.Finish();
    FinishScene(left_after_fade);
}
