// The game as the hosts start it: the engine application whose launch builds the root scene.
#pragma once

#include <memory>

#include "engine/director/Application.h"

// Creates the game's application object. One per process; the host drives its life events.
std::unique_ptr<engine::Application> createGameApplication();
