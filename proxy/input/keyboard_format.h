#pragma once
// The standard keyboard data format (256 key bytes), built here so the library does not
// link the system's DirectInput.
#include "input/dinput_api.h"

const DIDATAFORMAT& KeyboardDataFormat();
