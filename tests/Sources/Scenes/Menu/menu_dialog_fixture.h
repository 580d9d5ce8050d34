#pragma once

// The dialog fixture moved to the game test support, which other programs share.
#include "game/menu_dialog_fixture.h"
