#pragma once
// Seconds between the last two presented frames, which the continuous mouse movement scales
// by. The frame hook of the back-end keeps the timing and defines this.
float CurrentFrameDelta();
