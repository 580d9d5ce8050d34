#pragma once

#include "gui/widget/gui_dialog_ex.h"

#include <string>

// The top panel of a tourney level: the time played, the place it would take among the level's
// records, and the rival to beat: the level record while it is still ahead or the player holds
// it, else the player's own record. A sound and an effect mark each medal that slips out of
// reach.
class CTourneyTopPanel : public ovra::CGuiDialogEx {
public:
    explicit CTourneyTopPanel(const ovra::CXmlNode& node);

    // Takes the medal of the time shown without signalling it.
    void OnShow() override;
    bool Update(float dt) override;

    int GetMedal() const { return _medal; }

private:
    void ShowRival(float time);

    int _medal = 0;
    std::string _medal_change_sound;
};
