// The forwarding slots, one for each entry of the DirectInput device's method list.
#include "input/forwarding_device.h"

#define DV_FORWARD(slot, result, name, parameters, arguments) \
  result STDMETHODCALLTYPE ForwardingDevice::name parameters { return inner->name arguments; }
DV_INPUT_DEVICE8_METHODS(DV_FORWARD)
