#pragma once
// DirectInput 8 as the game uses it.
#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0800
#endif
#include <dinput.h>

#include "input/input_guids.h"
