#pragma once
// D3DX 8: the utility library of the Direct3D 8 builds, our own implementation.
// A translation unit includes this or mingw's d3dx9.h, never both.
#include <d3d8.h>

#include "d3dx8core.h"
#include "d3dx8math.h"
#include "d3dx8shader.h"
#include "d3dx8effect.h"
#include "d3dx8tex.h"
#include "d3dx8mesh.h"
