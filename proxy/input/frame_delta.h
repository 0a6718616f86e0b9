#pragma once
// Seconds between the last two presented frames, which the continuous mouse movement scales
// by. The frame hook keeps the timing; until it does, there is no movement to scale.
float CurrentFrameDelta();
