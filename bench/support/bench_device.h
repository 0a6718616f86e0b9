#pragma once
// What the device benchmarks share: the game's kind of device made through the D3D8Proxy in
// this process, the settings with every feature on, and the wait for queued device work.
#include <d3d8.h>

#include <cstdint>

#include "core/graphics_settings.h"
#include "support/device_work.h"

struct D3D8Proxy;

namespace bench {

// Every switch that works without data files or a companion program; distant land, marker
// textures and the script link need those and stay off.
GraphicsSettings AllFeatureSettings();
// A windowed device on a new window of the given client size, the side-th of a benchmark's
// devices (at most four), with the global settings as they stand (hookDevice 0 hands back the
// real device). Null on failure.
IDirect3DDevice8* CreateGameDevice(D3D8Proxy* d3d, const char* title, int side, UINT width, UINT height);
// Which of n sides (n at most 4) goes k-th in repetition rep: every order in turn, so that
// whatever one side leaves behind for the next (a busy display server, warm caches) falls on
// every side alike.
int SideInTurn(int rep, int n, int k);
// The performance counter, and the seconds since a reading of it. A Direct3D device puts the
// FPU into single precision: a counter that has run for hours as a double would then only
// tell milliseconds, so spans are taken in whole ticks first.
int64_t Ticks();
double SecondsSince(int64_t start);

}  // namespace bench
