// The hints that the user events queue for the menu: shown one at a time from the main menu,
// in the order queued, each slot freed once its hint is up.

#include "Scenes/Menu/menu_scene.h"

#include "Scenes/Common/common_dialogs.h"
#include "Scenes/UserEvents/user_event_depot.h"
#include "depot_providers.h"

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
        if (EndWhenShown(_hint_dialog.get(), HINT))
            DropFrontHint();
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
    // An arrow points at the menu, which stays clear behind it.
    ShowDialog(*_hint_dialog, hint.hint_kind == CCommonDialogs::HINT_ARROW ? Dim::keep : Dim::fade,
               1);
}

void CMenuScene::StepCloseHint()
{
    if (CloseDialogs({_hint_dialog.get()}, Dim::fade, MAIN_MENU))
        _hint_dialog.reset();
}
