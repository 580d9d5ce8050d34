#pragma once

#include "gui/widget/widget.h"

namespace ovra::gui_impl {

// What happened to a composite control whose parts are widgets beside it in its parent
// container (a page control's pages, a button group's buttons).
enum class EOwnerChange { PARENT_CHANGED, DETACHED, ENABLED, DISABLED, MODAL_CHANGED };

// Brings every part in step with its owner: the parts join the owner's parent or leave it with
// the owner, and take its enabled and modal state. for_each_part(f) calls f(AWidget&) on each.
template <class ForEachPart>
void keep_in_step(const AWidget& owner, EOwnerChange change, ForEachPart for_each_part)
{
    for_each_part([&owner, change](AWidget& part) {
        switch (change) {
        case EOwnerChange::PARENT_CHANGED: part.SetParent(owner.GetParent()); break;
        case EOwnerChange::DETACHED: part.RemoveFromParent(); break;
        case EOwnerChange::ENABLED: part.Enable(); break;
        case EOwnerChange::DISABLED: part.Disable(); break;
        case EOwnerChange::MODAL_CHANGED: part.SetModal(owner.IsModal()); break;
        }
    });
}

} // namespace ovra::gui_impl
