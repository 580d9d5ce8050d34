// The intro dialog's side of the script: what each kind of event does to the dialog's
// pictures, controls, fader and sounds once the timeline has stepped it.
#include "Scenes/Intro/intro_dialog.h"

#include "Scenes/Intro/intro_sound.h"
#include "Scenes/Intro/intro_timeline.h"
#include "intro_transform_effect.h"
#include "screen_fader.h"

#include "core/accessors.h"
#include "effects/effect.h"
#include "gui/controls/control.h"
#include "gui/controls/label_control.h"
#include "gui/widget/picture.h"
#include "kernel/graphics.h"
#include "kernel/log.h"
#include "objects/gfx_object_container.h"
#include "objects/label.h"
#include "objects/sprite.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

using ovra::CTransformEffect;

bool is_starting(const CTimelineEvent& event)
{
    return event._state == IntroEventState::STARTING;
}

// The first layer stands for the whole picture when a change has no start or end of its own.
const ovra::CGfxObjectContainer* first_layer(const ovra::CPicture* picture)
{
    // Returns null when there is no picture or the picture has no layers.
    return picture && !picture->GetLayers().empty() ? picture->GetLayers().front().get()
                                                    : nullptr;
}

// A fader's alpha for a transparency of the script (0 opaque .. 1 invisible of what it covers).
int fader_alpha_of(float transparency)
{
    // Transparency 0 gives fader_dark, 1 gives 0, and 0.5 gives half of fader_dark, truncated to
    // an int.
    return static_cast<int>((1.0f - transparency) * static_cast<float>(fader_dark));
}

} // namespace

bool CIntroDialog::Dispatch(float dt, bool fast)
{
    // The timeline steps first and sets each event's state for this frame; only then do the
    // handlers run.
    _timeline->Update(dt, fast);
    bool go_on = true;
    // Handlers add derived events to the timeline's pending list, never to this one.
    for (const boost::shared_ptr<CTimelineEvent>& event : _timeline->GetEvents()) {
        // Only events from STARTING to ENDING run; this range test relies on the order of the
        // IntroEventState values.
        const int state = event->_state;
        if (state >= IntroEventState::STARTING && state <= IntroEventState::ENDING &&
            !Execute(*event, dt, fast))
            go_on = false;
    }
    return go_on;
}

bool CIntroDialog::Execute(CTimelineEvent& event, float dt, bool fast)
{
    switch (event._type) {
    case IntroEventType::SHOW:
        ExecuteShow(event);
        break;
    case IntroEventType::HIDE:
        ExecuteHide(event);
        break;
    case IntroEventType::TRANSFORM:
    case IntroEventType::MOVE:
    case IntroEventType::SCALE:
    case IntroEventType::FADE:
        ExecuteDeferred(event);
        break;
    case IntroEventType::TYPE_LABEL:
        ExecuteTypeLabel(event);
        break;
    case IntroEventType::PLAY_MUSIC:
        ExecutePlayMusic(event, fast);
        break;
    case IntroEventType::PLAY_SOUND:
        ExecutePlaySound(event, fast);
        break;
    case IntroEventType::SET_SKIP_POINT:
        // The skip point is the only handler whose result can stop a fast-forward.
        return ExecuteSkipPoint(event);
    case IntroEventType::PICTURE_TRANSFORM:
        ExecutePictureTransform(event, dt);
        break;
    case IntroEventType::PICTURE_MOVE:
    case IntroEventType::PICTURE_SCALE:
    case IntroEventType::PICTURE_FADE:
        ExecutePictureChange(event);
        break;
    case IntroEventType::CONTROL_TRANSFORM:
        ExecuteControlTransform(event, dt);
        break;
    case IntroEventType::CONTROL_MOVE:
    case IntroEventType::CONTROL_SCALE:
    case IntroEventType::CONTROL_FADE:
        ExecuteControlChange(event);
        break;
    case IntroEventType::FADER_FADE:
        ExecuteFaderFade(event);
        break;
    // Unknown types are ignored and let the dispatch go on.
    default:
        break;
    }
    return true;
}

void CIntroDialog::WarnIncorrectState() const
{
    ovra::kernel::log->Warning("CIntroDialog: incorrect event execution state.");
}

void CIntroDialog::ExecuteShow(const CTimelineEvent& event)
{
    // Show warns on any other state, while Hide below ignores other states silently.
    if (!is_starting(event)) {
        WarnIncorrectState();
        return;
    }
    for (const std::string& id : event._ids)
        if (const child_ptr child = FindChild(id))
            child->Show();
}

void CIntroDialog::ExecuteHide(const CTimelineEvent& event)
{
    if (!is_starting(event))
        return;
    for (const std::string& id : event._ids)
        if (const child_ptr child = FindChild(id))
            child->Hide();
}

CIntroDialog::SplitIds CIntroDialog::SplitIdsByKind(const CTimelineEvent& event) const
{
    SplitIds split;
    for (const std::string& id : event._ids) {
        // Ids with no child, or whose child is of none of the three kinds, are dropped.
        const child_ptr child = FindChild(id);
        if (dynamic_cast<ovra::CPicture*>(child.get()))
            split.pictures.push_back(id);
        else if (dynamic_cast<ovra::CGuiControl*>(child.get()))
            split.controls.push_back(id);
        else if (dynamic_cast<CScreenFader*>(child.get()))
            split.faders.push_back(id);
    }
    return split;
}

// A script event that changes widgets of several kinds becomes one event per kind.
void CIntroDialog::ExecuteDeferred(const CTimelineEvent& event)
{
    if (!is_starting(event))
        return;
    // This relies on TRANSFORM, MOVE, SCALE and FADE being consecutive, in the same order as the
    // PICTURE_ and CONTROL_ groups. SCALE gives kind 2, which becomes PICTURE_SCALE or
    // CONTROL_SCALE.
    const int kind = event._type - IntroEventType::TRANSFORM; // 0 transform .. 3 fade
    SplitIds split = SplitIdsByKind(event);
    if (!split.pictures.empty())
        _timeline->AddEvent(boost::make_shared<CTimelineEvent>(
            IntroEventType::PICTURE_TRANSFORM + kind, event._time, std::move(split.pictures),
            event));
    if (!split.controls.empty())
        _timeline->AddEvent(boost::make_shared<CTimelineEvent>(
            IntroEventType::CONTROL_TRANSFORM + kind, event._time, std::move(split.controls),
            event));
    // Faders take only a fade; a transform, move or scale aimed at a fader is dropped.
    if (!split.faders.empty() && event._type == IntroEventType::FADE)
        _timeline->AddEvent(boost::make_shared<CTimelineEvent>(
            IntroEventType::FADER_FADE, event._time, std::move(split.faders), event));
}

// Each label types with a copy of its own: one effect drives one target at a time.
void CIntroDialog::ExecuteTypeLabel(const CTimelineEvent& event)
{
    // An event without an effect types nothing.
    if (!is_starting(event) || !event._effect)
        return;
    for (const std::string& id : event._ids) {
        const boost::shared_ptr<ovra::CGuiLabel> label = FindChild<ovra::CGuiLabel>(id);
        if (!label)
            continue;
        // Typing progress is reset to zero before the copy starts, so each label types from its
        // start.
        label->GetLabel().SetTypingProgress(0.0f, true);
        const boost::shared_ptr<ovra::AEffect> typing = event._effect->Clone();
        label->AddEffect(typing);
        typing->Start();
    }
}

void CIntroDialog::ExecutePlayMusic(const CTimelineEvent& event, bool fast)
{
    if (!event._sound)
        return;
    // During a fast-forward the music never starts, but an ending still fades it out.
    if (is_starting(event) && !fast)
        event._sound->PlayMusic();
    else if (event._state == IntroEventState::ENDING)
        event._sound->FadeOut();
}

void CIntroDialog::ExecutePlaySound(const CTimelineEvent& event, bool fast)
{
    if (!event._sound)
        return;
    // Samples follow the same rule as music: none start during a fast-forward, but endings still
    // fade out.
    if (is_starting(event) && !fast)
        event._sound->PlaySample();
    else if (event._state == IntroEventState::ENDING)
        event._sound->FadeOut();
}

// Only a skip in progress stops here: the frozen screen starts leaving by the skip point's
// transformation.
bool CIntroDialog::ExecuteSkipPoint(const CTimelineEvent& event)
{
    // Without a skip in progress, the skip point is passed over and dispatch goes on.
    if (!_snapshot_active)
        return true;
    const ovra::IGraphics& graphics = *ovra::kernel::graphics.operator->();
    const ovra::core::rect screen(0.0f, 0.0f, static_cast<float>(graphics.GetWidth()),
                                  static_cast<float>(graphics.GetHeight()));
    // The sprite covers the whole screen with the captured target's texture, positioned at the
    // screen's corner.
    _snapshot = boost::make_shared<ovra::CSprite>(_target->GetTexture(), screen, 0.0f, 0.0f);
    if (event._effect) {
        const boost::shared_ptr<ovra::AEffect> leaving = event._effect->Clone();
        _snapshot->AddEffect(leaving);
        leaving->Start();
    }
    // False ends the fast-forward loop in Skip at this point.
    return false;
}

void CIntroDialog::ExecutePictureTransform(const CTimelineEvent& event, float dt)
{
    // Acts only while running; the effect's step reports in _changes which values it moved this
    // frame.
    if (event._state != IntroEventState::RUNNING || !event._picture_effect)
        return;
    ovra::STransformState state;
    event._picture_effect->Step(dt, drawn_changes, state);
    for (const std::string& id : event._ids) {
        const boost::shared_ptr<ovra::CPicture> picture = FindChild<ovra::CPicture>(id);
        if (!picture)
            continue;
        // The path position is written as the picture's hot spot, the same origin set from
        // hot_spot at construction.
        if (state._changes & ovra::POSITION) {
            const ovra::core::point hot_spot = state._position.Get();
            picture->SetOrigin(hot_spot.x, hot_spot.y);
        }
        for (const auto& layer : picture->GetLayers()) {
            if (state._changes & ovra::SCALE)
                layer->SetScale(state._scale.Get().x, state._scale.Get().y);
            if (state._changes & ovra::TRANSPARENCY)
                layer->SetTransparency(state._transparency.Get());
        }
    }
}

// Each picture gets an effect of its own, starting where that picture is.
void CIntroDialog::ExecutePictureChange(const CTimelineEvent& event)
{
    if (!is_starting(event))
        return;
    // change is 1 move, 2 scale or 3 fade, following the order of the PICTURE_ group.
    const int change = event._type - IntroEventType::PICTURE_TRANSFORM;
    for (const std::string& id : event._ids) {
        const boost::shared_ptr<ovra::CPicture> picture = FindChild<ovra::CPicture>(id);
        if (!picture)
            continue;
        // Each picture gets its own PICTURE_TRANSFORM, added to the timeline's pending list rather
        // than to the events being dispatched.
        auto transform = boost::make_shared<CTimelineEvent>(
            IntroEventType::PICTURE_TRANSFORM, event._time, std::vector<std::string>{id}, event);
        transform->_picture_effect = MakeChangeEffect(event, change, picture.get());
        _timeline->AddEvent(std::move(transform));
    }
}

void CIntroDialog::ExecuteControlTransform(const CTimelineEvent& event, float dt)
{
    if (!event._control_effect)
        return;
    // Starting registers the effect for each id so RenderChild draws through it. Running only
    // advances the effect's time. Ending, or any other state dispatched, removes the ids.
    switch (event._state) {
    case IntroEventState::STARTING:
        for (const std::string& id : event._ids)
            _control_transforms[id] = event._control_effect;
        break;
    case IntroEventState::RUNNING: {
        // Only the effect's time moves here; the drawing reads its values.
        ovra::STransformState state;
        event._control_effect->Step(dt, drawn_changes, state);
        break;
    }
    default:
        for (const std::string& id : event._ids)
            _control_transforms.erase(id);
        break;
    }
}

// The controls of one event share one effect.
void CIntroDialog::ExecuteControlChange(const CTimelineEvent& event)
{
    if (!is_starting(event))
        return;
    const int change = event._type - IntroEventType::CONTROL_TRANSFORM;
    auto transform = boost::make_shared<CTimelineEvent>(IntroEventType::CONTROL_TRANSFORM,
                                                        event._time, event._ids, event);
    // No picture is given, so any start or end the event lacks takes the defaults for controls.
    transform->_control_effect = MakeChangeEffect(event, change, nullptr);
    _timeline->AddEvent(std::move(transform));
}

// change: 1 move, 2 scale, 3 fade. A missing start or end takes the picture's first layer
// (a control's neutral drawing for controls).
boost::shared_ptr<CIntroTransformEffect>
CIntroDialog::MakeChangeEffect(const CTimelineEvent& event, int change,
                               const ovra::CPicture* picture) const
{
    auto effect = boost::make_shared<CIntroTransformEffect>();
    effect->SetDuration(event._duration);
    // Two keys give a single segment from the start value at 0 to the end value at 1.
    const std::vector<float> keys = {0.0f, 1.0f};
    const ovra::CGfxObjectContainer* layer = first_layer(picture);
    switch (change) {
    case 1: {
        // A control, or a picture without layers, uses a value-initialised point. For example, a
        // move with only a to point runs from that point to the target.
        const ovra::core::point here = layer ? layer->GetOrigin() : ovra::core::point();
        effect->SetPath(CTransformEffect::ABSOLUTE,
                        {event._has_from ? event._from_point : here,
                         event._has_to ? event._to_point : here},
                        true);
        effect->SetWalk(keys, keys, true);
        break;
    }
    case 2: {
        // A missing end takes the first layer's scale; for controls it takes a value-initialised
        // point.
        const ovra::core::point here = layer ? layer->GetScale() : ovra::core::point();
        const ovra::core::point from = event._has_from ? event._from_scale : here;
        const ovra::core::point to = event._has_to ? event._to_scale : here;
        effect->SetScaleTrack(CTransformEffect::ABSOLUTE, keys, {from.x, to.x}, {from.y, to.y},
                              true);
        break;
    }
    default: {
        // With a layer, its transparency is used. Without one, a picture defaults to 0 and a
        // control to 1.
        const float here = layer ? layer->GetTransparency() : picture ? 0.0f : 1.0f;
        effect->SetTransparencyTrack(CTransformEffect::ABSOLUTE, keys,
                                     {event._has_from ? event._from_value : here,
                                      event._has_to ? event._to_value : here},
                                     true);
        break;
    }
    }
    return effect;
}

// The fade lasts the event's duration whichever way it goes; no duration fades at once.
void CIntroDialog::ExecuteFaderFade(const CTimelineEvent& event)
{
    if (!is_starting(event) || !_fader)
        return;
    // A missing end keeps the fader's current alpha. With only a to value of 0, from is the
    // current alpha and to is fader_dark.
    const int from = event._has_from ? fader_alpha_of(event._from_value) : _fader->GetAlpha();
    const int to = event._has_to ? fader_alpha_of(event._to_value) : _fader->GetAlpha();
    // fabs makes a negative duration last as long as its positive value.
    const float seconds = std::fabs(event._duration);
    // When the alphas are equal or the duration is zero, fading stops and the end alpha is set at
    // once.
    if (from == to || seconds == 0.0f) {
        _fader->StopFading();
        _fader->SetAlpha(to);
        return;
    }
    // The speed is in alpha per second, so the fade spans the duration: a change of 100 over 2 s
    // gives 50.
    _fader->SetSpeed(static_cast<float>(std::abs(to - from)) / seconds);
    // A rising alpha covers more of the screen and goes through FadeOut; a falling alpha goes
    // through FadeIn.
    if (from < to)
        _fader->FadeOut(from, to);
    else
        _fader->FadeIn(from, to);
}
