#pragma once

#include "Scenes/City/construction_parts.h"

#include "game/panel_scene_fixture.h"

#include "gui/widget/scene.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

// A screen-sized scene that draws nothing of its own; it notes the notifications it is sent.
class CityTestScene : public ovra::AScene, public ovra::IObserver {
public:
    CityTestScene();
    bool Load() override { return true; }
    void Unload() override {}
    void Render() override {}
    void OnNotify(int kind, const ovra::core::variant&, const ovra::core::variant&) override
    {
        notified.push_back(kind);
    }

    std::vector<int> notified;
};

// The city's objects on a real device: solid sprites by colour name ("red", "green", "blue",
// "yellow", "magenta", "white" of 60 x 60, and "small_<colour>" of 30 x 30), the city's test
// particle effects, a stepped game clock and scripted mouse, and a scene to hold the widgets.
class CityTest : public PanelSceneTest, public IConstructionEvent {
protected:
    static constexpr uint32_t red = 0xFF0000u, green = 0x00FF00u, blue = 0x0000FFu,
                              yellow = 0xFFFF00u, magenta = 0xFF00FFu, white = 0xFFFFFFu,
                              black = 0x000000u;

    void SetUp() override;
    void TearDown() override;

    // One frame of ms milliseconds: the clock moves on, the scene takes the mouse and updates.
    void Frame(int ms = 20);
    void Frames(int count, int ms = 20);
    // The mouse rests at (x, y) for a frame.
    void MoveTo(int x, int y);
    void Click(int x, int y);
    // Draws the scene and reads the frame back.
    void Draw();
    // Writes a data file into the folder the game's files are read from.
    static void WriteFile(const std::string& path, const std::string& text);

    void OnConstructionPress(CConstruction& c) override { Note("press", c); }
    void OnConstructionRelease(CConstruction& c) override { Note("release", c); }
    void OnConstructionHover(CConstruction& c) override { Note("hover", c); }
    void OnConstructionLeave(CConstruction& c) override { Note("leave", c); }

    boost::shared_ptr<CityTestScene> scene;
    std::vector<std::string> heard; // "<event> <construction id>"

private:
    void Note(const char* event, const CConstruction& construction);

    int _time = 0;
};
