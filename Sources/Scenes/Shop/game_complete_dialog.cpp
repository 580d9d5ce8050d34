/*
 * The end-of-game dialog first shows a greetings page, and the first "ID_OK" starts a particle
 * effect and a sound. After `_cross_delay` the greetings fade out and the credits fade in over
 * `_stage_cross_time`, and then `_credits` scrolls the credits page. `_stage`, `_crossing`,
 * `_cross_progress` and `_stage_timer` are shared by the click handler, `StepStages` and the
 * update and render hooks. While `_crossing` is set, the two page controls are detached from the
 * dialog, and only `UpdateAfterChildren` and `RenderAfterChildren` drive them, with opacity taken
 * from `_cross_progress`. `OnShow` must run before a click so that the stage, the pages and the
 * credits position start from known values.
 */
#include "Scenes/Shop/game_complete_dialog.h"

#include "Scenes/Common/timer_durations.h"
#include "Scenes/Shop/shop_result_dialogs.h"

#include "core/accessors.h"
#include "core/parsers.h"
#include "engine/media.h"
#include "engine/particles.h"
#include "gui/controls/page_control.h"
#include "kernel/graphics.h"
#include "objects/emitter.h"
#include "xml/xml_node.h"

namespace {

// "x, y, width, height" as a rectangle of its edges.
ovra::core::rect read_band(const ovra::CXmlNode& settings, const char* name)
{
    // The parser's fallback {0, 0, 0, 0} is used when the text does not parse; its right and
    // bottom fields hold width and height here.
    const ovra::core::rect size = ovra::core::parse_rect(settings.GetString(name), {0, 0, 0, 0});
    // Width and height become far edges, so "10, 20, 100, 50" gives left 10, top 20, right 110,
    // bottom 70.
    return {size.left, size.top, size.left + size.right, size.top + size.bottom};
}

} // namespace

CGameCompleteDialog::CGameCompleteDialog(const ovra::CXmlNode& node)
    : CGuiDialogEx(node, nullptr, ovra::WIDGET_HIDDEN)
{
    const ovra::CXmlNode settings = node.SelectNode("Settings");
    _stage_cross_time = MillisecondsCut(settings.GetFloat("stage_cross_time", 0.0f));
    _cross_delay = MillisecondsCut(settings.GetFloat("cross_delay", 0.0f));
    _cross_sound = settings.GetString("cross_sound");
    _credits_speed = settings.GetFloat("credits_speed", 0.0f);
    _credits_scroll_height = settings.GetFloat("credits_scroll_height", 0.0f);
    _credits_top_alpha_rect = read_band(settings, "credits_top_alpha_rect");
    _credits_bottom_alpha_rect = read_band(settings, "credits_bottom_alpha_rect");
    _greetings = GetChild<ovra::CGuiPageControl>("ID_GREETINGS");
    _over_credits = GetChild<ovra::CGuiPageControl>("ID_OVER_CREDITS");
    // The credits page's layout position is recorded once, so that `OnShow` can undo any scrolling
    // of an earlier showing; both page controls and the nested "ID_CREDITS" must exist at this
    // point.
    _credits_start = CreditsPage().GetPosition();
    const ovra::CXmlNode emitter = settings.SelectNode("CrossEmitter");
    const std::string alias = emitter.GetString("alias");
    const ovra::core::point at = emitter.GetPoint("pos", {});
    // Without an alias or a particle engine `_cross_emitter` stays null, and every later use tests
    // it first.
    if (!alias.empty() && ovra::engine::particles.IsValid())
        _cross_emitter = ovra::engine::particles->CreateEmitter(alias, at.x, at.y, true);
}

CGameCompleteDialog::~CGameCompleteDialog() = default;

// The credits page: the current page of "ID_CREDITS" inside the current page of
// "ID_OVER_CREDITS".
ovra::AWidgetContainer& CGameCompleteDialog::CreditsPage() const
{
    // Assumes each page control on this path has a current page, because none of the pointers is
    // tested.
    return *_over_credits->GetCurrentPage()
                ->GetChild<ovra::CGuiPageControl>("ID_CREDITS")
                ->GetCurrentPage();
}

void CGameCompleteDialog::OnShow()
{
    CGuiDialogEx::OnShow();
    // Each showing starts again from the greetings: stage 0, no fade, the credits page hidden and
    // put back at its layout position.
    _stage = 0;
    _crossing = false;
    _cross_progress = 0.0f;
    _over_credits->GetCurrentPage()->Hide();
    _greetings->GetCurrentPage()->Show();
    CreditsPage().SetPosition(_credits_start.x, _credits_start.y);
    if (_cross_emitter)
        _cross_emitter->Stop();
}

void CGameCompleteDialog::OnControlClick(ovra::CGuiControl* control)
{
    // Clicks are ignored while crossing, so the stage machine is never re-entered from a click;
    // after the fade (stage 2, not crossing) "ID_OK" answers `SHOP_DIALOG_OK`.
    if (!control || control->GetId() != "ID_OK" || _crossing)
        return;
    if (_stage != 0)
        _result = SHOP_DIALOG_OK;
    else
        StepStages();
}

void CGameCompleteDialog::StartCrossing()
{
    _crossing = true;
    if (_cross_emitter)
        _cross_emitter->Start(true);
    if (!_cross_sound.empty() && ovra::engine::media.IsValid())
        ovra::engine::media->PlaySound(_cross_sound);
    _stage_timer.Start(_cross_delay);
    _stage = 1;
    _cross_progress = 0.0f;
    // While crossing, the dialog updates and draws the two pages itself.
    _greetings->RemoveFromParent();
    _over_credits->RemoveFromParent();
    // The scroller is set on the credits page now, and `Step(0)` places it before the first faded
    // frame; it is not stepped again until crossing ends.
    _credits.Start(CreditsPage(), _credits_speed, _credits_scroll_height,
                   _credits_top_alpha_rect, _credits_bottom_alpha_rect);
    _credits.Step(0.0f);
}

void CGameCompleteDialog::StepStages()
{
    switch (_stage) {
    case 0:
        StartCrossing();
        break;
    case 1:
        // Stage 1 is the wait after the effect starts; when it runs out, the fade timer starts and
        // the credits page is shown, so it renders at opacity `_cross_progress`.
        if (_stage_timer.IsExpired()) {
            _stage_timer.Start(_stage_cross_time);
            _over_credits->GetCurrentPage()->Show();
            _stage = 2;
        }
        break;
    default:
        // The expired timer is tested first: a cross time of 0 ends here, never divided by.
        if (_stage_timer.IsExpired()) {
            _stage_timer.Stop();
            _greetings->GetCurrentPage()->Hide();
            _crossing = false;
            // The fade is over, so the pages go back under the dialog and its normal child pass
            // updates and draws them.
            _greetings->SetParent(this);
            _over_credits->SetParent(this);
        } else {
            // With a cross time of 500 and 125 elapsed, progress is 0.25: greetings at 0.75
            // opacity, credits at 0.25.
            _cross_progress = static_cast<float>(_stage_timer.GetElapsed()) /
                              static_cast<float>(_stage_cross_time);
        }
        break;
    }
}

void CGameCompleteDialog::UpdatePage(const ovra::CGuiPageControl& pages, float dt)
{
    const auto page = pages.GetCurrentPage();
    if (page && page->IsVisible())
        page->IUpdatableUpdate(dt);
}

void CGameCompleteDialog::RenderPage(const ovra::CGuiPageControl& pages, float opacity)
{
    const auto page = pages.GetCurrentPage();
    if (!page || !page->IsVisible())
        return;
    // The global alpha is reset to 1 after the page, so drawing that follows is not faded.
    ovra::IGraphics& graphics = *ovra::kernel::graphics.operator->();
    graphics.SetAlpha(opacity);
    page->IRenderableRender();
    graphics.SetAlpha(1.0f);
}

bool CGameCompleteDialog::UpdateAfterChildren(float dt)
{
    if (_cross_emitter)
        _cross_emitter->Update(dt);
    // The scroller runs only once the fade is over; when it stops being active it is rewound.
    if (!_crossing && _credits._active) {
        _credits.Step(dt);
        if (!_credits._active)
            _credits.Rewind();
    }
    if (_crossing) {
        // The stage is advanced before the pages update, so a fade that ends this frame hands the
        // pages back before they are updated here.
        StepStages();
        UpdatePage(*_greetings, dt);
        UpdatePage(*_over_credits, dt);
    }
    return true;
}

void CGameCompleteDialog::RenderAfterChildren()
{
    if (_crossing) {
        RenderPage(*_greetings, 1.0f - _cross_progress);
        RenderPage(*_over_credits, _cross_progress);
    }
    // The emitter is drawn after both pages, so the effect lies over them.
    if (_cross_emitter)
        _cross_emitter->Render();
}
