#pragma once

#include "engine/engine_desc.h"

// The engine start-up description with the game's values.
ovra::EngineDesc MakeGameEngineDesc();
