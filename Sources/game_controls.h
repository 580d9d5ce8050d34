#pragma once

namespace ovra {
class IControls;
}

// Registers the game's own control types with the controls factory, so that dialogs make them
// by type name like the engine's.
void RegisterGameControls(ovra::IControls& controls);
