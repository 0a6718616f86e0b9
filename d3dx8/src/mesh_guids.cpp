// Interface ids of the mesh objects (see effect_guids.cpp for why DEFINE_GUID).
#include <initguid.h>

#include "d3dx8mesh.h"
