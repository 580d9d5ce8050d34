#pragma once

#include "gui/controls/event_receiver.h"
#include "gui/widget/gui_hinter.h"
#include "gui/widget/resultable.h"
#include "gui/widget/widget_container.h"

#include <cstdint>

namespace ovra {

// A container of controls built from an XML description: every "Control" child is made by
// the controls factory and adopted. The dialog hears its controls' events unless it was handed
// another receiver, shows hint pop-ups on their holds, and leaves a result code for its owner.
//
// Read from the description: "id", "order", "modal", the "Control" and "Hint" children. The
// dialog has no rectangle of its own; its controls carry their positions.
class CGuiDialog : public AWidgetContainer,
                   public AResultable,
                   public IGuiEventReceiver,
                   public IGuiHintListener {
public:
    // Hidden, with no controls; receiver null means the dialog itself.
    explicit CGuiDialog(IGuiEventReceiver* receiver);
    // Built from the node, and shown at once when initial_state is WIDGET_SHOWN.
    CGuiDialog(const CXmlNode& node, IGuiEventReceiver* receiver, int32_t initial_state);
    // Lets the controls go while the dialog can still hear their last events.
    ~CGuiDialog() override;

    // False for an invalid node. A control type the factory does not know is skipped.
    bool LoadControls(const CXmlNode& node);
    void ReloadControls(const CXmlNode& node);
    void ClearControls();

    bool Update(float) override { return true; }
    void Render() override {}
    // The hinter runs and draws after the dialog, whatever the dialog's state.
    bool IUpdatableUpdate(float dt) override;
    void IRenderableRender() override;

    void OnControlHold(CGuiControl* control) override;
    void OnControlLeave(CGuiControl* control) override;
    void OnHintShown(const std::string&, boost::shared_ptr<CGuiDialogEx>) override {}

    CGuiHinter& GetHinter() { return _hinter; }

protected:
    // Closes the hint that shows, if one does.
    void CloseHint();

    bool _controls_loaded = false;
    IGuiEventReceiver* _receiver = nullptr;
    CGuiHinter _hinter;
};

} // namespace ovra
