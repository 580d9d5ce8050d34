#pragma once

#include "core/timer.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <vector>

namespace ovra {
class CGuiLabel;
}

// The labels of one info panel, which fade together.
using InfoPanelLabels = std::vector<boost::shared_ptr<ovra::CGuiLabel>>;

// One running fade of an info panel: after its delay the labels' text and outline alpha move
// at a fixed speed until they reach 0 or 255. A fade that is still running can be turned back
// from where it stands, so that a panel pointed at and left again never jumps.
struct InfoPanelFader {
    // Nothing while the fade runs. delay in seconds, speed in alpha per second.
    void Start(float delay, float speed, bool fade_in,
               std::shared_ptr<const InfoPanelLabels> panel_labels, int panel_level);
    // Only while the fade runs: it heads the other way at the given speed.
    void Reverse(float new_speed);
    void Update(float dt);
    bool IsRunning() const { return timer.GetState() == timer.running; }

    ovra::core::timer<ovra::core::loop_clock> timer;
    float alpha = 0.0f;
    float speed = 0.0f;
    int level = -1;
    std::shared_ptr<const InfoPanelLabels> labels;
};

// Text and outline alpha of every label.
void SetLabelsAlpha(const InfoPanelLabels& labels, int alpha);
