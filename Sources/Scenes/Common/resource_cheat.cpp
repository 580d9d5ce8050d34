/*
 * Reports the resource cheat as never used: the function returns false.
 */
#include "Scenes/Common/resource_cheat.h"

bool ApplyResourceCheat() { return false; }
