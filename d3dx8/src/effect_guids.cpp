// Interface ids of the effect framework and the buffers it hands out. DEFINE_GUID under
// INITGUID emits selectany definitions, so another unit defining the same ids is harmless.
#include <initguid.h>

#include "d3dx8core.h"
