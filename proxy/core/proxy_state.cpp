/*
 * Owns the core state and puts it and the other modules' state back to starting values.
 */
#include "core/back_end.h"
#include "core/core_state.h"
#include "core/game_locations.h"
#include "core/graphics_settings.h"
#include "scriptlink/script_link.h"

CoreState core;

void ResetProxyState() {
  core = CoreState{};
  settings = DefaultGraphicsSettings();
  ResetGameLocations();
  ResetBackEndState();
  ResetScriptLinkState();
}
