#pragma once

namespace ovra {
class AWidgetContainer;
class CGuiDialog;
} // namespace ovra

// Where a dialog keeps its working controls: the page that its "ID_BOX" page control shows
// when the dialog has one, else the dialog itself. Either way the dialog owns it.
ovra::AWidgetContainer& DialogControlsPage(ovra::CGuiDialog& dialog);
