// The hints that the user events queue for the menu: shown one at a time from the main menu,
// in the order queued, each slot freed once its hint is up.

#include "Scenes/Menu/menu_scene.h"

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "depot_providers.h"
#include "screen_fader.h"

#include "gui/widget/gui_dialog_ex.h"

ovra::core::rect CMenuScene::GetHintAnchor(const ovra::core::point& offset) const
{
    return ovra::core::rect(offset.x, offset.y, offset.x, offset.y);
}

void CMenuScene::DropFrontHint()
{
    if (_hints_to_show.empty())
        return;
    if (CUserEventDepot* events = user_event_depot_holder.Get())
        events->ClearHint(static_cast<unsigned>(_hints_to_show.front()));
    _hints_to_show.pop_front();
}

void CMenuScene::StepShowHint()
{
    if (SubStep() == 1) {
        if (_hint_dialog && _hint_dialog->IsShowing())
            return;
        DropFrontHint();
        EndIn(HINT);
        return;
    }
    const CUserEventDepot* events = user_event_depot_holder.Get();
    const UserEventHintData& hint =
        events && !_hints_to_show.empty()
            ? events->GetHint(static_cast<unsigned>(_hints_to_show.front()))
            : CUserEventDepot::EmptyHint();
    _hint_dialog = _common_dialogs ? _common_dialogs->ShowHint(hint.hint_kind, hint.page,
                                                               GetHintAnchor(hint.offset))
                                   : nullptr;
    if (!_hint_dialog) {
        DropFrontHint();
        EndIn(MAIN_MENU);
        return;
    }
    _hint_dialog->Show();
    if (hint.hint_kind != CCommonDialogs::HINT_ARROW)
        DimTo(dim_alpha);
    GoTo(1);
}

void CMenuScene::StepCloseHint()
{
    if (SubStep() == 0) {
        if (_hint_dialog)
            _hint_dialog->Hide();
        DimTo(0);
        GoTo(1);
        return;
    }
    if (IsDimFading() || (_hint_dialog && _hint_dialog->IsHiding()))
        return;
    EndIn(MAIN_MENU);
    _hint_dialog.reset();
}
