#pragma once
// The graphics proxy's one way to D3DX 8 (our own, in d3dx8/).
#include <d3dx8.h>
