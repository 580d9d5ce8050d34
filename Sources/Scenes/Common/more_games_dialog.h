#pragma once

#include "Scenes/Common/top_fade_dialog.h"

#include <map>
#include <string>

// A page of links to other games: a control whose description carries a "url" opens that
// address in the user's browser when clicked, and the dialog stays open; "ID_BACK" answers.
class CMoreGamesDialog : public CTopFadeDialog {
public:
    enum Result { RESULT_BACK = 1 };

    explicit CMoreGamesDialog(const ovra::CXmlNode& node);

    void OnControlClick(ovra::CGuiControl* control) override;

private:
    std::map<std::string, std::string> _urls; // by control id
};
