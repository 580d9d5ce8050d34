#pragma once

#include "gui/widget/gui_dialog.h"
#include "gui/widget/gui_transformation.h"

#include <boost/shared_ptr.hpp>

namespace ovra {

// A dialog that opens and closes with transformations of its whole drawing: one
// "Transformation", played forwards to open and backwards to close, or an
// "OpeningTransformation" and a "ClosingTransformation". While a transformation plays the
// dialog is showing or hiding and takes no input.
class CGuiDialogEx : public CGuiDialog {
public:
    CGuiDialogEx(const CXmlNode& node, IGuiEventReceiver* receiver, int32_t initial_state);
    // The same with the receiver first, the order the game's dialogs are written in.
    CGuiDialogEx(IGuiEventReceiver* receiver, const CXmlNode& node, int32_t initial_state)
        : CGuiDialogEx(node, receiver, initial_state)
    {
    }

    void LoadTransformations(const CXmlNode& node);
    // A reversible dialog turns its closing back; any other dialog that is closing lets the
    // closing end first and ignores the call.
    void Open();
    // The same, the other way round.
    void Close();

    bool BeginShowTransition() override;
    bool BeginHideTransition() override;
    void OnShow() override;
    void OnHide() override;
    void BeginRender() override;
    void EndRender() override;

    bool IsReversible() const { return _reversible; }

protected:
    // The transformation that plays in the current state, or null.
    CGuiTransformation* Playing() const;
    void StopAll();

    boost::shared_ptr<CGuiTransformation> _opening; // or the one reversible transformation
    boost::shared_ptr<CGuiTransformation> _closing;
    bool _reversible = false;
};

} // namespace ovra
