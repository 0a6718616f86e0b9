#include "input/frame_delta.h"

// The Direct3D 9 back-end times no frames yet, so continuous mouse movement stands still.
float CurrentFrameDelta() { return 0.0f; }
