// The forwarding slots, one for each entry of the Direct3D object's method list.
#include "graphics/d3d8/direct3d_forwarder.h"

#define DV_FORWARD(slot, result, name, parameters, arguments) \
  result STDMETHODCALLTYPE Direct3DForwarder::name parameters { return real->name arguments; }
DV_DIRECT3D8_METHODS(DV_FORWARD)
