#pragma once
// Whether the player is in an interior cell, for the features that only test it: before the
// game locations are resolved the answer is no, which keeps those features off.
#include "core/game_locations.h"

inline bool PlayerInInterior() { return gameLocationsReady && *gameLocations.inInterior == 1; }
