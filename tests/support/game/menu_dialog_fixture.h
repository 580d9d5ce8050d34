#pragma once

#include "game/panel_scene_fixture.h"

#include "gui/widget/widget_container.h"

#include <string>

// The game's panels and dialogs on a real device: solid sprites by colour, plain button, edit,
// check box and track bar kinds, the test font's texts, and frames of scripted input.
class MenuDialogTest : public PanelSceneTest {
protected:
    static constexpr uint32_t kBlack = 0x000000u, kRed = 0xFF0000u, kGreen = 0x00FF00u,
                              kGrey = 0x808080u, kGold = 0xFFD700u;

    void SetUp() override;

    // One frame of dt seconds: the loop clock moves on by dt, then input, update and drawing.
    void Frame(ovra::AWidgetContainer& widget, float dt = 0.05f);
    // A press and a release at (x, y), each in a frame of its own.
    void Click(ovra::AWidgetContainer& widget, int x, int y);
    // The characters typed one a frame (UTF-8; 8 Backspace, 13 Enter, 27 Escape).
    void Type(ovra::AWidgetContainer& widget, const std::string& text);
    // A key held for one frame (scan code).
    void PressKey(ovra::AWidgetContainer& widget, int key);

    // The text a label of the container shows now.
    static std::string LabelText(const ovra::AWidgetContainer& container, const std::string& id);

    int time_ms = 0;
};
