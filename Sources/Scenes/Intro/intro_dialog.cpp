/*
 * Runs the intro script as a dialog. The constructor adds a picture child per Picture node, an
 * optional fader and the timeline, plus a screen-sized render target for skips. Each Update does
 * one of three things: it finishes, it fast-forwards a requested skip, or it holds the script
 * while the frozen snapshot's leaving effect runs and otherwise dispatches the script.
 * RenderContent draws each child through RenderChild, so controls under a transform are drawn with
 * that transform's current values.
 */
#include "Scenes/Intro/intro_dialog.h"

#include "Scenes/Intro/intro_timeline.h"
#include "intro_transform_effect.h"
#include "running_effects.h"
#include "screen_fader.h"

#include "core/accessors.h"
#include "core/float_utils.h"
#include "core/parsers.h"
#include "gui/widget/picture.h"
#include "kernel/graphics.h"
#include "kernel/input.h"
#include "objects/gfx_object_container.h"
#include "objects/sprite.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>

namespace {

// Step in seconds of the silent fast-forward during a skip.
constexpr float skip_step = 0.1f;

} // namespace

CIntroDialog::CIntroDialog(const ovra::CXmlNode& node)
    : CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
    const ovra::CXmlNodeList pictures = node.SelectNodes("Picture");
    for (unsigned i = 0; i < pictures.GetCount(); ++i)
        ConfigurePicture(pictures.GetItem(i));
    const ovra::CXmlNode fader = node.SelectNode("Fader");
    if (fader.IsValid()) {
        _fader = boost::make_shared<CScreenFader>(fader);
        // Parenting the fader to the dialog lets script events find it by id among the children.
        _fader->SetParent(this);
    }
    // The timeline gets the fader, which stays null when there is no Fader node.
    _timeline = boost::make_shared<CTimeline>(node.SelectNode("Timeline"), _fader);
    const ovra::IGraphics& graphics = *ovra::kernel::graphics.operator->();
    // CaptureScreen draws into this screen-sized target, and the skip snapshot's sprite reads its
    // texture.
    _target = ovra::kernel::graphics->CreateTarget(graphics.GetWidth(), graphics.GetHeight(),
                                                   true, false);
}

CIntroDialog::~CIntroDialog() = default;

void CIntroDialog::ConfigurePicture(const ovra::CXmlNode& node)
{
    auto picture = boost::make_shared<ovra::CPicture>(node, nullptr);
    picture->SetTargetAllowed(!node.GetBool("target_disabled", false));
    const ovra::core::point position = ovra::core::parse_point(node.GetString("pos"), {});
    picture->SetPosition(position.x, position.y);
    const ovra::core::point hot_spot = ovra::core::parse_point(node.GetString("hot_spot"), {});
    picture->SetOrigin(hot_spot.x, hot_spot.y);
    const ovra::core::point scale = ovra::core::parse_scale(node.GetString("scale"), {});
    const float transparency = node.GetFloat("transparency", 0.0f);
    // Scale and transparency go to every layer, the same values that picture transforms step
    // later.
    for (const auto& layer : picture->GetLayers()) {
        layer->SetScale(scale.x, scale.y);
        layer->SetTransparency(transparency);
    }
    picture->SetParent(this);
}

void CIntroDialog::OnShow()
{
    CGuiDialogEx::OnShow();
    // Each showing restarts the script and drops the transforms, the snapshot and any pending skip
    // from an earlier run.
    _timeline->Reset();
    _control_transforms.clear();
    _snapshot_active = false;
    _skip_requested = false;
}

bool CIntroDialog::Update(float dt)
{
    if (_timeline->IsFinished() || ovra::kernel::keyboard->IsPressed(ovra::KEY_ESCAPE)) {
        Finish();
        return false;
    }
    // A skip happens only when a skip point lies ahead; otherwise the request stays pending.
    if (_skip_requested && _timeline->HasSkipPointAhead()) {
        Skip(dt);
        return true;
    }
    // While the snapshot's leaving effect runs, the script is held. Once the effect has ended, the
    // snapshot stops being drawn and the script resumes in the same frame.
    if (_snapshot && HasRunningEffect(*_snapshot))
        _snapshot->Update(dt);
    else
        _snapshot_active = false;
    if (!_snapshot_active)
        Dispatch(dt, false);
    return true;
}

// Freezes the screen as it is now, then runs the script on to the next skip point within this
// frame, silently.
void CIntroDialog::Skip(float dt)
{
    _skip_requested = false;
    // Cleared before the capture, so an older snapshot is not drawn into the new frozen picture.
    _snapshot_active = false;
    // Children are brought up to this frame first, so the frozen picture matches what was on
    // screen.
    UpdateChildren(dt);
    CaptureScreen();
    _snapshot_active = true;
    _timeline->MuteSounds();
    // Dispatch returns false at the skip point, which builds the snapshot sprite. Until then, each
    // 0.1 s step also moves the children.
    while (Dispatch(skip_step, true))
        UpdateChildren(skip_step);
    _timeline->UnmuteSounds();
}

void CIntroDialog::CaptureScreen()
{
    ovra::IGraphics& graphics = *ovra::kernel::graphics.operator->();
    // Without a target, or when the scene cannot begin, nothing is captured.
    if (!_target || !graphics.BeginScene(_target))
        return;
    graphics.Clear(0, ovra::CLEAR_COLOR | ovra::CLEAR_DEPTH);
    IRenderableRender();
    graphics.EndScene();
}

void CIntroDialog::OnControlClick(ovra::CGuiControl*)
{
    // Clicks are ignored while the snapshot is leaving, so a second skip cannot start
    // mid-transition.
    if (!(_snapshot && HasRunningEffect(*_snapshot)))
        _skip_requested = true;
}

void CIntroDialog::Finish()
{
    _timeline->StopSounds();
    Hide();
}

void CIntroDialog::IRenderableRender()
{
    CGuiDialogEx::IRenderableRender();
    // Outside the dialog's own transition, in screen units.
    if (_snapshot_active && _snapshot && IsVisible())
        _snapshot->Render();
}

void CIntroDialog::RenderContent()
{
    Render();
    ForEachChild([this](const child_ptr& child) { RenderChild(*child); });
    RenderAfterChildren();
}

// A control under a running transform is drawn moved, scaled about the screen's corner and
// faded, without being changed itself.
void CIntroDialog::RenderChild(ovra::AWidget& child)
{
    const auto entry = _control_transforms.find(child.GetId());
    if (entry == _control_transforms.end()) {
        child.IRenderableRender();
        return;
    }
    ovra::STransformState state;
    // A zero step only reads the effect's current values; ExecuteControlTransform advances its
    // time.
    entry->second->Step(0.0f, drawn_changes, state);
    const ovra::core::point offset = state._position.Get();
    const ovra::core::point scale = state._scale.Get();
    ovra::IGraphics& graphics = *ovra::kernel::graphics.operator->();
    // The offset and the scale apply about the screen's origin, not the control's.
    graphics.SetTransform(0.0f, 0.0f, offset.x, offset.y, state._angle.Get(),
                          ovra::core::slider_to_scale(scale.x),
                          ovra::core::slider_to_scale(scale.y));
    graphics.SetAlpha(1.0f - state._transparency.Get());
    child.IRenderableRender();
    // The transform and alpha are reset so later children draw untransformed.
    graphics.SetTransform(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    graphics.SetAlpha(1.0f);
}
