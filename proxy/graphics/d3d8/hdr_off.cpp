// The Direct3D 8 builds measure no brightness: "HDR" stays all zero for the effects.
#include "graphics/hdr.h"

void RunHdrStep(DWORD) {}
void ReleaseHdrSurfaces() {}
