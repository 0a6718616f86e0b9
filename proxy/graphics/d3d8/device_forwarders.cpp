// The forwarding slots, one for each entry of the device's method list.
#include "graphics/d3d8/device_forwarder.h"

#define DV_FORWARD(slot, result, name, parameters, arguments) \
  result STDMETHODCALLTYPE DeviceForwarder::name parameters { return real->name arguments; }
DV_DEVICE8_METHODS(DV_FORWARD)
