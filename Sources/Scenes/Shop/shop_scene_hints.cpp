// The hints and tutorials that the user events leave for the shop: shown one at a time, oldest
// first, while the shop waits for the player; each is freed in the user events once on screen.

#include "Scenes/Shop/shop_scene.h"

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "depot_providers.h"

#include "gui/widget/gui_dialog_ex.h"

ovra::core::rect CShopScene::GetHintTargetRect(const UserEventHintData&) const
{
    return ovra::core::rect(0, 0, 0, 0);
}

void CShopScene::DropFrontHint()
{
    if (_hint_queue.empty())
        return;
    if (CUserEventDepot* events = user_event_depot_holder.Get())
        events->ClearHint(static_cast<unsigned>(_hint_queue.front()));
    _hint_queue.erase(_hint_queue.begin());
}

void CShopScene::StepShowHint()
{
    if (_runner.GetSubStep() == 1) {
        if (_hint_dialog && _hint_dialog->IsShowing())
            return;
        DropFrontHint();
        _runner.Finish();
        _runner.SetState(SHOP_STATE_HINT);
        return;
    }
    const CUserEventDepot* events = user_event_depot_holder.Get();
    const UserEventHintData& hint = events && !_hint_queue.empty()
                                        ? events->GetHint(static_cast<unsigned>(_hint_queue.front()))
                                        : CUserEventDepot::EmptyHint();
    // A slot emptied meanwhile (a tutorial switched off, another player's queue) shows nothing.
    _hint_dialog.reset();
    if (hint.kind != UserEventHintData::EMPTY && _common_dialogs) {
        _hint_dialog = _common_dialogs->ShowHint(
            hint.hint_kind, hint.page, GetHintTargetRect(hint).LeftEdgeOffset(hint.offset));
    }
    if (!_hint_dialog) {
        _runner.Finish();
        _runner.SetState(SHOP_STATE_SHOPPING);
        DropFrontHint();
        return;
    }
    _hint_dialog->Show();
    _runner.SetSubStep(1);
}

void CShopScene::StepCloseHint()
{
    if (_runner.GetSubStep() == 0) {
        if (_hint_dialog)
            _hint_dialog->Hide();
        _runner.SetSubStep(1);
        return;
    }
    if (_hint_dialog && _hint_dialog->IsHiding())
        return;
    _runner.Finish();
    _runner.SetState(SHOP_STATE_SHOPPING);
    _hint_dialog.reset();
}
