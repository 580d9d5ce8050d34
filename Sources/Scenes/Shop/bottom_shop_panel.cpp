/*
 * Drives the shop's bottom panel. Every Update runs Refresh, which shows the state button matching
 * the player's progress in each construction slot, sets the slot's icon and re-times the
 * next-level glare. Hovering over a slot that is not bought opens a help card: a plan card when
 * the plan is missing, else a build card. The card is filled with the amounts needed, coloured
 * where the player falls short, and the top panel blinks those resources. Leaving a control arms a
 * short close timer that Update acts on. Clicks on buy or get-plan buttons set _result to the
 * action plus the slot index and make the glare come sooner afterwards.
 */
#include "Scenes/Shop/bottom_shop_panel.h"

#include "Scenes/Common/ball_row.h"
#include "Scenes/Common/control_results.h"
#include "Scenes/Common/dialog_page.h"
#include "Scenes/Common/game_top_panel.h"
#include "Scenes/Common/timer_durations.h"
#include "Scenes/Common/widget_visibility.h"
#include "Scenes/Shop/epochs_depot.h"
#include "User/user.h"
#include "depot_providers.h"

#include "core/accessors.h"
#include "gui/controls/base_button.h"
#include "gui/controls/emitter_control.h"
#include "gui/controls/image.h"
#include "gui/controls/label_control.h"
#include "gui/controls/page_control.h"
#include "gui/controls/panel.h"
#include "resources/sprite_cache.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace {

// The state buttons of a slot, by the slot's state: plan out of reach, plan to win, too dear,
// affordable, bought.
constexpr std::array<const char*, 5> state_controls = {"ID_PLAN_NA_", "ID_GET_PLAN_",
                                                      "ID_BUY_NA_", "ID_BUY_", "ID_BUY_B_"};
// Refresh uses the values 0 and 1 directly for the plan states; every state value indexes
// state_controls.
enum : int { STATE_BUY_NA = 2, STATE_BUY = 3, STATE_BOUGHT = 4 };

const char* const glare_id = "ID_NEXL_LEVEL_GLARE";
const char* const next_level_id = "ID_NEXT_LEVEL";
// Resources are numbered 1 to 4 in label ids and user counters, and stored at index r - 1.
constexpr int shop_resource_count = 4;
// Long enough for the mouse to reach the next control of the same slot.
constexpr uint32_t help_close_delay_ms = 20;

// Example: ("ID_BUY_", 2) gives "ID_BUY_2".
std::string ShopSlotId(const char* prefix, unsigned slot) { return prefix + std::to_string(slot); }

// "ID_RESOURCE1" ... "ID_RESOURCE4".
std::string ResourceLabelId(int resource)
{
    return "ID_RESOURCE" + std::to_string(resource);
}

// A help dialog's control: in the dialog itself, else on the page its "ID_BOX" shows.
template <class Control>
boost::shared_ptr<Control> FindHelpControl(ovra::CGuiDialog& dialog, const std::string& id)
{
    if (auto control = dialog.FindChild<Control>(id))
        return control;
    ovra::AWidgetContainer& page = DialogControlsPage(dialog);
    // When the page is the dialog itself it has already been searched, so null is returned.
    return &page == &dialog ? nullptr : page.FindChild<Control>(id);
}

std::vector<uint32_t> DesignColors(ovra::CGuiDialogEx* dialog)
{
    // A missing dialog or label leaves colour 0 for that resource.
    std::vector<uint32_t> colors(shop_resource_count, 0);
    if (!dialog)
        return colors;
    for (int r = 1; r <= shop_resource_count; ++r)
        if (const auto label = FindHelpControl<ovra::CGuiLabel>(*dialog, ResourceLabelId(r)))
            colors[r - 1] = label->GetLabel().GetLabelText()._style._color;
    return colors;
}

// The height a card's plate "ID_PLATE" is described with; 0 without one.
float PlateHeight(ovra::CGuiDialogEx* dialog)
{
    const auto plate = dialog ? dialog->FindChild<ovra::CGuiPanel>("ID_PLATE") : nullptr;
    return plate ? plate->GetSize().y : 0.0f;
}

// The slots the panel shows: the epoch's constructions, never more than the panel holds.
unsigned SlotCount(const CEpochsDepot& epochs)
{
    return std::min(epochs.GetConstructionCount(), constructions_per_epoch);
}

} // namespace

CBottomShopPanel::CBottomShopPanel(const ovra::CXmlNode& node,
                                   boost::shared_ptr<ovra::CGuiDialogEx> plan_help_dialog,
                                   boost::shared_ptr<ovra::CGuiDialogEx> build_help_dialog,
                                   boost::shared_ptr<CGameTopPanel> top_panel)
    : CGuiDialogEx(node, nullptr, ovra::WIDGET_SHOWN)
    , _plan_help_dialog(std::move(plan_help_dialog))
    , _build_help_dialog(std::move(build_help_dialog))
    , _top_panel(std::move(top_panel))
{
    const ovra::CXmlNode settings = node.SelectNode("Settings");
    // Settings without a value use the defaults given; the durations are read as floats and
    // converted by MillisecondsCut.
    _no_resource_color = settings.GetHex("no_resource_color", 0xFFFF0000u);
    _glare_delay_after_build =
        MillisecondsCut(settings.GetFloat("next_level_glare_delay_after_build", 1.0f));
    _glare_period = MillisecondsCut(settings.GetFloat("next_level_glare_period_when_idle", 10.0f));
    _plan_help_colors = DesignColors(_plan_help_dialog.get());
    _build_help_colors = DesignColors(_build_help_dialog.get());
    // Design heights, taken before any card is fitted to its ball row.
    _plan_help_plate_height = PlateHeight(_plan_help_dialog.get());
    _build_help_plate_height = PlateHeight(_build_help_dialog.get());
    // Built shown, the panel never opens for the first time: its glare, started when made,
    // waits for an idle shop all the same.
    StopGlare();
}

void CBottomShopPanel::Refresh()
{
    const CUser* user = user_holder.Get();
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    // No refresh after all epochs are done, or while the user or depot is missing.
    if (!user || !epochs || user->AllEpochsDone())
        return;
    bool actionable = false;
    for (unsigned slot = 0; slot < SlotCount(*epochs); ++slot) {
        const ConstructionData& construction = epochs->GetConstruction(slot);
        int state = STATE_BOUGHT;
        const std::string* icon = &construction.icon_bought;
        // A bought construction keeps the defaults above: the bought state and the bought icon.
        if (user->IsConstructionBought(construction.id)) {
        } else if (user->HasConstructionPlan(construction.id)) {
            const bool affordable = epochs->CanAfford(slot);
            state = affordable ? STATE_BUY : STATE_BUY_NA;
            icon = &construction.icon_has_plan;
            // One slot that can be bought or whose plan can be taken is enough to hold the glare
            // back.
            actionable = actionable || affordable;
        } else {
            const bool accessible = epochs->CanAccessPlan(slot);
            state = accessible ? 1 : 0;
            icon = &construction.icon_no_plan;
            actionable = actionable || accessible;
        }
        // Only the row equal to the state is shown; controls a slot lacks are skipped.
        for (int row = 0; row < static_cast<int>(state_controls.size()); ++row)
            if (const auto control = FindChild(ShopSlotId(state_controls[row], slot)))
                SetShownNow(*control, row == state);
        GetChild<ovra::CGuiImage>(ShopSlotId("ID_ICON_", slot))
            ->SetSpriteDesc(ovra::resources::sprite_cache->GetSprite(*icon));
    }
    RefreshGlare(actionable);
}

// The glare points the player to the next level once nothing here can be done: after the
// idle period, or sooner after the purchase or plan that left nothing to do.
void CBottomShopPanel::RefreshGlare(bool actionable)
{
    if (actionable) {
        _glare_timer.Stop();
        // The early return leaves _glare_after_build set, so the shorter delay still applies once
        // nothing is left to do.
        return;
    }
    if (_glare_after_build) {
        // Once after a click: the first glare comes after the shorter delay and not the idle
        // period.
        _glare_timer.Start(_glare_delay_after_build);
        _glare_after_build = false;
    }
    if (_glare_timer.IsExpired()) {
        GetChild<ovra::CGuiEmitter>(glare_id)->Start(false);
        // Restarted with the idle period, so the glare repeats at that period while nothing can be
        // done.
        _glare_timer.Start(_glare_period);
    } else if (_glare_timer.GetState() == _glare_timer.stopped) {
        _glare_timer.Start(_glare_period);
    }
}

void CBottomShopPanel::SetGlareTimerActive(bool active)
{
    if (!active)
        _glare_timer.Pause();
    else if (_glare_timer.GetState() == _glare_timer.paused)
        _glare_timer.Resume();
}

void CBottomShopPanel::OnShow()
{
    CGuiDialogEx::OnShow();
    // Each show drops the glare, and the next Refresh counts a full idle period again.
    StopGlare();
}

void CBottomShopPanel::StopGlare()
{
    GetChild<ovra::CGuiEmitter>(glare_id)->Stop();
    _glare_timer.Stop();
}

bool CBottomShopPanel::Update(float dt)
{
    CGuiDialogEx::Update(dt);
    // Checked before Refresh so the card closes in the frame its timer runs out.
    if (_help_close_timer.IsExpired() && _help_dialog)
        CloseHelp();
    Refresh();
    return true;
}

void CBottomShopPanel::CloseHelp()
{
    _help_dialog->Close();
    // Uses _hovered_slot before it is reset to -1 below.
    SetMark(_hovered_slot, 0);
    _help_close_timer.Stop();
    _hovered_slot = -1;
    _help_dialog.reset();
    if (_top_panel)
        _top_panel->StopResourceBlink();
}

void CBottomShopPanel::SetMark(int slot, int32_t state)
{
    GetChild<ovra::AGuiBaseButton>(ShopSlotId("ID_MARK_", static_cast<unsigned>(slot)))
        ->SetState(state);
}

void CBottomShopPanel::OnControlEnter(ovra::CGuiControl* control)
{
    CGuiDialogEx::OnControlEnter(control);
    const CUser* user = user_holder.Get();
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    if (!control || !user || !epochs)
        return;
    const std::string& id = control->GetId();
    if (id.empty() || id == next_level_id)
        return;
    // Every control of a slot ends in the slot's digit.
    const unsigned slot = static_cast<unsigned>(id.back() - '0');
    if (slot >= SlotCount(*epochs))
        return;
    const ConstructionData& construction = epochs->GetConstruction(slot);
    // Bought slots show no help card.
    if (user->IsConstructionBought(construction.id))
        return;

    SetMark(static_cast<int>(slot), 1);
    if (_hovered_slot != -1 && _hovered_slot != static_cast<int>(slot))
        SetMark(_hovered_slot, 0);
    const bool no_plan = !user->HasConstructionPlan(construction.id);
    // The old card is hidden at once when it is already hiding or belongs to another slot;
    // re-entering a control of the same slot keeps it open.
    if (_help_dialog && (_help_dialog->IsHiding() || _hovered_slot != static_cast<int>(slot)))
        _help_dialog->HideNow();
    _help_dialog = no_plan ? _plan_help_dialog : _build_help_dialog;
    if (!_help_dialog)
        return;
    if (const auto pages = _help_dialog->FindChild<ovra::CGuiPageControl>("ID_PAGES"))
        pages->SetPageByName(construction.id);
    FillHelp(slot, no_plan);
    _help_dialog->Show();
    // Cancels a close that a previous leave had armed.
    _help_close_timer.Stop();
    _hovered_slot = static_cast<int>(slot);
}

// The amounts the next step needs, red where the player falls short, and the ball the
// construction brings; the top panel blinks the resources that are short.
void CBottomShopPanel::FillHelp(unsigned slot, bool no_plan)
{
    // Both pointers were checked by OnControlEnter, the only caller shown.
    const CUser& user = *user_holder.Get();
    const CEpochsDepot& epochs = *epochs_depot_holder.Get();
    const std::vector<uint32_t>& colors = no_plan ? _plan_help_colors : _build_help_colors;
    std::vector<bool> blink;
    for (int r = 1; r <= shop_resource_count; ++r) {
        const auto label = FindHelpControl<ovra::CGuiLabel>(*_help_dialog, ResourceLabelId(r));
        if (!label)
            continue;
        // The plan card shows what taking the plan costs, and the build card shows the price.
        const int amount =
            no_plan ? epochs.GetPlanAccessAmount(slot, r) : epochs.GetPrice(slot, r);
        label->GetLabel().SetParam(amount);
        // Example: counter 3 against amount 5 is short: the label turns the short colour and this
        // resource blinks.
        const bool is_short = user.GetCounter(r) < amount;
        label->GetLabel().SetColor(is_short ? _no_resource_color : colors[r - 1]);
        // Labels that are not found add no entry.
        blink.push_back(is_short);
    }
    if (_top_panel)
        _top_panel->StartResourceBlink(blink);

    std::string sprite_alias;
    std::string resource_text;
    uint32_t resource_color = 0;
    // GetBallInfo fills the three output values for this construction.
    epochs.GetBallInfo(epochs.GetConstruction(slot).id, sprite_alias, resource_text,
                       resource_color);
    const auto image = FindHelpControl<ovra::CGuiImage>(*_help_dialog, "ID_BALL_IMG");
    const auto label = FindHelpControl<ovra::CGuiLabel>(*_help_dialog, "ID_BALL_RESOURCE");
    // A construction that brings no ball shows no ball row, and the card ends above it.
    const bool has_ball = FillBallRow(image.get(), label.get(), sprite_alias, resource_text);
    if (label && has_ball)
        label->GetLabel().SetColor(resource_color);
    const bool plan_card = _help_dialog == _plan_help_dialog;
    // The plate is fitted from its design height, so changes made for one construction do not add
    // up over the next.
    FitPlateToBallRow(FindHelpControl<ovra::CGuiPanel>(*_help_dialog, "ID_PLATE").get(),
                      plan_card ? _plan_help_plate_height : _build_help_plate_height, has_ball,
                      {image.get(), label.get()});
}

void CBottomShopPanel::OnControlLeave(ovra::CGuiControl* control)
{
    CGuiDialogEx::OnControlLeave(control);
    // Leaving any control lets the close timer run with the short delay; an OnControlEnter that
    // shows help stops it again.
    _help_close_timer.Resume();
    _help_close_timer.SetDuration(help_close_delay_ms);
}

void CBottomShopPanel::OnControlClick(ovra::CGuiControl* control)
{
    CGuiDialogEx::OnControlClick(control);
    const CEpochsDepot* epochs = epochs_depot_holder.Get();
    if (!control || !epochs)
        return;
    const std::string& id = control->GetId();
    for (unsigned slot = 0; slot < SlotCount(*epochs); ++slot) {
        if (id == ShopSlotId("ID_BUY_", slot)) {
            // Example: the "ID_BUY_2" button gives RESULT_BUY + 2.
            _result = RESULT_BUY + static_cast<int>(slot);
            _glare_after_build = true;
            break;
        }
        if (id == ShopSlotId("ID_GET_PLAN_", slot)) {
            _result = RESULT_GET_PLAN + static_cast<int>(slot);
            _glare_after_build = true;
            break;
        }
    }
    // The next-level button maps to RESULT_NEXT_LEVEL, with the slot result passed as the value to
    // fall back on.
    _result = ResultOfClick(control, {{next_level_id, RESULT_NEXT_LEVEL}}, _result);
    // A click with a result hides the card at once.
    if (_help_dialog && _result != 0)
        _help_dialog->HideNow();
}
