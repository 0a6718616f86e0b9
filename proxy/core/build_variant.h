#pragma once
// The two build switches, set per target by CMake: back-end (Direct3D 8 or 9) and
// full or reduced (no GDI+ encoding, no script link, no game memory).
#ifndef PROXY_D3D9
#define PROXY_D3D9 0
#endif
#ifndef PROXY_REDUCED
#define PROXY_REDUCED 0
#endif

constexpr bool kD3D9Build = PROXY_D3D9 != 0;
constexpr bool kReducedBuild = PROXY_REDUCED != 0;
constexpr const char* kBuildName = kD3D9Build ? (kReducedBuild ? "Direct3D 9 reduced" : "Direct3D 9 full")
                                              : (kReducedBuild ? "Direct3D 8 reduced" : "Direct3D 8 full");
