#pragma once
// The game's water shaders are Direct3D 8 code the Direct3D 9 device cannot take; in their
// place come shaders assembled from text files, chosen by the order of the game's creations.
#include "d3d9/d3d8_interfaces.h"

struct ID3DXBuffer;

// The assembled code of a replacement file. A missing or bad file ends the game with a
// message naming it: the water could not be drawn, and the player can mend the file.
ID3DXBuffer* AssembleWaterShader(const char* file);
