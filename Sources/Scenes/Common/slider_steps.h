#pragma once

namespace ovra {
class CGuiTrackBar;
}

// Moves a slider that stands between its steps (counted from its minimum; both ends count too)
// onto the nearest one: a drag leaves the thumb anywhere, but the volumes the sliders set are
// kept on the steps their arrows make. The slider reports the move as a change of its own;
// true when it moved.
bool SnapToStep(ovra::CGuiTrackBar& slider);
