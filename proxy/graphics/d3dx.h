#pragma once
// The graphics proxy's one way to D3DX 8. Until our D3DX 8 provides its matrix functions
// this holds interim versions with the same names and call shapes.
#include "graphics/d3dx_interim.h"
