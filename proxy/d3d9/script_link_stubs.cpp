// Marker textures arrive with the Direct3D 9 layer; until then the game's file-open routine
// stays as it is.
#include "core/back_end.h"

void InstallMarkerFileHook() {}
