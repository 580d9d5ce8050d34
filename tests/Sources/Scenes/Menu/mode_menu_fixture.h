#pragma once

#include "game/panel_scene_fixture.h"

#include "gui/widget/gui_dialog.h"

#include <boost/make_shared.hpp>

#include <cstdint>
#include <string>
#include <vector>

class CUser;

// Glyph buttons of the kind in a row from x 100, 40 pixels apart: a few lines of a dialog.
std::string ButtonRow(const std::vector<std::string>& ids, const char* kind = "plain", int top = 100);

// The menu's tourney, blitz and extras dialogs on a real device: solid sprites in a few colours, a click glyph
// ("plain") and a latching one ("latch"), the test particle effects, and the player "Ann"
// with the hiscores. Dialogs are driven frame by frame through the scripted mouse.
class ModeMenuTest : public PanelSceneTest {
protected:
    static constexpr uint32_t kRed = 0xFF0000u, kGreen = 0x00FF00u, kBlue = 0x0000FFu,
                              kGrey = 0x808080u, kGold = 0xFFD700u, kWhite = 0xFFFFFFu;

    void SetUp() override;

    template <class Dialog>
    static boost::shared_ptr<Dialog> Make(const ovra::CXmlNode& node)
    {
        return boost::make_shared<Dialog>(node);
    }
    template <class Dialog>
    boost::shared_ptr<Dialog> Make(const std::string& xml)
    {
        return Make<Dialog>(Element(xml));
    }
    // One frame: the pointer at (x, y) with the left button as given, input, then update.
    void Frame(ovra::CGuiDialog& dialog, float dt, int x, int y, bool left_down = false);
    // A press and a release over the middle of the widget.
    void Click(ovra::CGuiDialog& dialog, const ovra::AWidget& widget);
    // Moves the loop clock on by ms and runs a frame of that time, the pointer where it is.
    void Advance(ovra::CGuiDialog& dialog, int ms);

    CUser* user = nullptr;
    int now_ms = 0;
};
