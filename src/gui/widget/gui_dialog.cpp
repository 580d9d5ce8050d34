#include "gui/widget/gui_dialog.h"

#include "core/accessors.h"
#include "engine/controls.h"
#include "gui/controls/control.h"
#include "gui/widget/gui_dialog_ex.h"
#include "xml/xml_node_list.h"

namespace ovra {

CGuiDialog::CGuiDialog(IGuiEventReceiver* receiver)
    : AWidgetContainer(KEYBOARD_UNFOCUSED), _receiver(receiver)
{
    _hinter.SetListener(this);
}

CGuiDialog::CGuiDialog(const CXmlNode& node, IGuiEventReceiver* receiver, int32_t initial_state)
    : AWidgetContainer(KEYBOARD_UNFOCUSED), _receiver(receiver), _hinter(node)
{
    _hinter.SetListener(this);
    ReloadControls(node);
    if (initial_state == WIDGET_SHOWN)
        ShowNow();
}

CGuiDialog::~CGuiDialog() { ClearControls(); }

bool CGuiDialog::LoadControls(const CXmlNode& node)
{
    if (!node.IsValid())
        return false;
    SetId(node.GetString("id"));
    SetOrder(node.GetInt("order", 0));
    SetModal(node.GetBool("modal", false));
    if (!engine::controls.IsValid())
        return true;
    IGuiEventReceiver* const receiver = _receiver ? _receiver : this;
    const CXmlNodeList elements = node.SelectNodes("Control");
    for (unsigned i = 0; i < elements.GetCount(); ++i) {
        // The factory reports a type it does not know; the dialog goes on without it.
        const boost::shared_ptr<AWidget> control(
            engine::controls->CreateControl(elements.GetItem(i), receiver));
        if (control)
            control->SetParent(this);
    }
    return true;
}

void CGuiDialog::ReloadControls(const CXmlNode& node)
{
    if (_controls_loaded)
        ClearControls();
    _controls_loaded = LoadControls(node);
}

void CGuiDialog::ClearControls()
{
    RemoveAllChildren();
    _controls_loaded = false;
}

bool CGuiDialog::IUpdatableUpdate(float dt)
{
    const bool result = AWidgetContainer::IUpdatableUpdate(dt);
    // A control hidden under the pointer (a bonus's slot whose bonus was just picked up) is
    // never left by it: its hint closes as the control goes, or it would stay up for good.
    const boost::shared_ptr<CGuiDialogEx>& hint = _hinter.GetHint();
    if (hint && hint->IsVisible() && !hint->IsHiding()) {
        const child_ptr control = FindChild(_hinter.GetHintedControl());
        if (control && !control->IsVisible())
            CloseHint();
    }
    _hinter.Update(dt);
    return result;
}

void CGuiDialog::IRenderableRender()
{
    AWidgetContainer::IRenderableRender();
    _hinter.Render();
}

void CGuiDialog::OnControlHold(CGuiControl* control) { _hinter.ShowHint(control->GetId()); }

void CGuiDialog::OnControlLeave(CGuiControl*) { CloseHint(); }

// A hint still opening is finished first, so that it closes however it opens: a reversible
// one turns back from where it is, any other one plays its closing.
void CGuiDialog::CloseHint()
{
    const boost::shared_ptr<CGuiDialogEx>& hint = _hinter.GetHint();
    if (!hint)
        return;
    hint->FinishShowing();
    hint->Hide();
}

} // namespace ovra
