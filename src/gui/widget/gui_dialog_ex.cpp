/*
 * A dialog that plays transformations while it shows and hides. A single "Transformation" element
 * makes it reversible: it plays forward to show and backward to hide, and it turns back mid-way.
 * Otherwise separate opening and closing transformations are read, each optional. BeginRender
 * advances the playing transformation each frame and applies it to the graphics, and EndRender
 * undoes it. When the transformation ends, BeginRender completes the showing or hiding. Open and
 * Close do not interrupt a transition that cannot reverse.
 */
#include "gui/widget/gui_dialog_ex.h"

#include "xml/xml_node.h"

#include <boost/make_shared.hpp>

namespace ovra {

CGuiDialogEx::CGuiDialogEx(const CXmlNode& node, IGuiEventReceiver* receiver,
                           int32_t initial_state)
    : CGuiDialog(node, receiver, initial_state)
{
    LoadTransformations(node);
}

void CGuiDialogEx::LoadTransformations(const CXmlNode& node)
{
    const auto read = [&node](const char* name) {
        const CXmlNode element = node.SelectNode(name);
        return element.IsValid() ? boost::make_shared<CGuiTransformation>(element)
                                 : boost::shared_ptr<CGuiTransformation>();
    };
    _opening = read("Transformation");
    // Reversible exactly when "Transformation" exists; the opening and closing elements are then
    // not read.
    _reversible = static_cast<bool>(_opening);
    _closing.reset();
    if (!_reversible) {
        _opening = read("OpeningTransformation");
        _closing = read("ClosingTransformation");
    }
}

void CGuiDialogEx::Open()
{
    // A non-reversible dialog that is hiding ignores Open. A reversible one first completes the
    // hide and then shows.
    if (IsHiding()) {
        if (!_reversible)
            return;
        FinishHiding();
    }
    Show();
}

void CGuiDialogEx::Close()
{
    if (IsShowing()) {
        if (!_reversible)
            return;
        FinishShowing();
    }
    Hide();
}

bool CGuiDialogEx::BeginShowTransition()
{
    if (_reversible) {
        // Mid-run, the same transformation turns back from where it is instead of restarting.
        if (_opening->IsRunning())
            _opening->Reverse();
        else
            _opening->Start(false);
        return true;
    }
    if (_closing)
        _closing->Stop();
    // A false return tells the caller that no transition plays.
    if (!_opening)
        return false;
    _opening->Start(false);
    return true;
}

bool CGuiDialogEx::BeginHideTransition()
{
    if (_reversible) {
        if (_opening->IsRunning())
            _opening->Reverse();
        else
            _opening->Start(true);
        return true;
    }
    if (_opening)
        _opening->Stop();
    if (!_closing)
        return false;
    _closing->Start(false);
    return true;
}

// A dialog shown or hidden at once leaves nothing playing, so a later transition starts
// afresh instead of turning back a stale one.
void CGuiDialogEx::OnShow()
{
    if (_state == WIDGET_SHOWN)
        StopAll();
}

void CGuiDialogEx::OnHide()
{
    if (_state == WIDGET_HIDDEN)
        StopAll();
}

void CGuiDialogEx::StopAll()
{
    if (_opening)
        _opening->Stop();
    if (_closing)
        _closing->Stop();
}

CGuiTransformation* CGuiDialogEx::Playing() const
{
    if (IsShowing() || (IsHiding() && _reversible))
        return _opening.get();
    return IsHiding() ? _closing.get() : nullptr;
}

// The transformation ends in the frame in which the dialog is then drawn plainly, reaching
// SHOWN, or HIDDEN and then not drawn at all.
void CGuiDialogEx::BeginRender()
{
    if (!IsShowing() && !IsHiding())
        return;
    CGuiTransformation* const playing = Playing();
    // AdvanceByFrame returns false once the last segment is done, and the dialog then reaches
    // SHOWN or HIDDEN.
    if (playing && playing->AdvanceByFrame()) {
        playing->Apply();
        return;
    }
    if (IsShowing())
        FinishShowing();
    else
        FinishHiding();
}

void CGuiDialogEx::EndRender()
{
    const CGuiTransformation* const playing = Playing();
    // Undo runs only while something was applied this frame, because Apply does nothing when the
    // transformation is not running.
    if (playing && playing->IsRunning())
        CGuiTransformation::Undo();
}

} // namespace ovra
