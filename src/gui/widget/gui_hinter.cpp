/*
 * Keeps one hint description per control id from the "Hint" elements and shows at most one hint at
 * a time. ShowHint builds a fresh dialog from the stored node on each call, replacing any earlier
 * one, and opens it. Update drives the hint and releases it once it is no longer visible.
 */
#include "gui/widget/gui_hinter.h"

#include "gui/widget/gui_dialog_ex.h"
#include "xml/xml_node_list.h"

#include <boost/make_shared.hpp>

namespace ovra {

CGuiHinter::CGuiHinter(const CXmlNode& node) { LoadHints(node); }

void CGuiHinter::LoadHints(const CXmlNode& node)
{
    const CXmlNodeList hints = node.SelectNodes("Hint");
    for (unsigned i = 0; i < hints.GetCount(); ++i) {
        const CXmlNode hint = hints.GetItem(i);
        // emplace keeps the first hint when two share a control_id.
        _hints.emplace(hint.GetString("control_id"), hint);
    }
}

void CGuiHinter::ShowHint(const std::string& control_id)
{
    const auto found = _hints.find(control_id);
    if (found == _hints.end())
        return;
    // The hint's controls report to the hint itself.
    _hint = boost::make_shared<CGuiDialogEx>(found->second, nullptr, WIDGET_HIDDEN);
    _hinted_control = control_id;
    _hint->Open();
    if (_listener)
        _listener->OnHintShown(control_id, _hint);
}

bool CGuiHinter::Update(float dt)
{
    if (!_hint)
        return true;
    // A hint that has finished hiding is no longer visible and is released here.
    if (_hint->IsVisible())
        return _hint->IUpdatableUpdate(dt);
    _hint.reset();
    return true;
}

void CGuiHinter::Render()
{
    if (_hint)
        _hint->IRenderableRender();
}

} // namespace ovra
