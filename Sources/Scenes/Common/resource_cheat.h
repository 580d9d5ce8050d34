#pragma once

// The cheat key that gives the player resources. True when it was used in this frame; this
// stand-in never is, until the player object exists to take the resources.
bool ApplyResourceCheat();
