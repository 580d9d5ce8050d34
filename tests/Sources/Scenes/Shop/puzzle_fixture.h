#pragma once

#include "game/menu_dialog_fixture.h"

#include "Scenes/Shop/Puzzles/puzzle_listener.h"
#include "Scenes/Shop/puzzle_description.h"

#include "gui/widget/gui_dialog.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <string>
#include <vector>

class APuzzleWidget;
class CMovePuzzleWidget;

// Hears a puzzle and writes down what it heard, in order.
struct RecordingListener : IPuzzleListener {
    std::vector<std::string> heard;
    void OnPuzzleSolved() override { heard.push_back("solved"); }
    void OnPuzzleFinished() override { heard.push_back("finished"); }
};

// A mini-puzzle on a real device inside a shown host dialog at the screen's corner: the
// picture "plan" (96 x 64, red), the solved picture "solved" (96 x 64, green), the particle
// effects "dot" and "spark", and scripted clicks.
class PuzzleTest : public MenuDialogTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The puzzle of the type from the kind's settings (the children of "Puzzles" given as XML),
    // attached to the host, shown and started with the description.
    boost::shared_ptr<APuzzleWidget> Open(const std::string& type, const std::string& settings,
                                          const PuzzleDescription& description);
    // Frames of the driven tree until the condition holds; false when it did not within the
    // frames.
    bool RunUntil(const std::function<bool()>& condition, int frames = 400);
    void ClickAt(const ovra::core::point& at);
    // Clicks every wrong tile home with the tile that shows its part, each swap to its end.
    void SolveByClicks(const CMovePuzzleWidget& puzzle);

    boost::shared_ptr<ovra::CGuiDialog> host;
    // The tree that frames and clicks go to: the host unless a test drives its own.
    ovra::AWidgetContainer* driven = nullptr;
    RecordingListener listener;
};
