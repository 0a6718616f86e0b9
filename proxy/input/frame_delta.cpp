/*
 * Answers zero seconds, so movement scaled by it comes to nothing.
 */
#include "input/frame_delta.h"

float CurrentFrameDelta() { return 0.0f; }
