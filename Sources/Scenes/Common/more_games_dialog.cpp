#include "Scenes/Common/more_games_dialog.h"

#include "core/accessors.h"
#include "gui/controls/control.h"
#include "os/os_run.h"
#include "xml/xml_node.h"
#include "xml/xml_node_list.h"

CMoreGamesDialog::CMoreGamesDialog(const ovra::CXmlNode& node) : CTopFadeDialog(node)
{
    const ovra::CXmlNodeList controls = node.SelectNodes("Control");
    for (unsigned i = 0; i < controls.GetCount(); ++i) {
        const ovra::CXmlNode control = controls.GetItem(i);
        std::string url = control.GetString("url");
        if (!url.empty())
            _urls[control.GetString("id")] = std::move(url);
    }
}

void CMoreGamesDialog::OnControlClick(ovra::CGuiControl* control)
{
    if (control->GetId() == "ID_BACK") {
        _result = RESULT_BACK;
        return;
    }
    // The addresses come from the data: the opener takes web addresses only, as one argument
    // and never through a shell, and refuses anything else with a warning.
    const auto found = _urls.find(control->GetId());
    if (found != _urls.end())
        ovra::os::run->Open(found->second.c_str());
}
