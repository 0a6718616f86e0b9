#pragma once
// The text overlay: the frame-rate counter and the status message, drawn with the overlay
// font at the end of the frame.
#include <windows.h>

#include <cstdint>

// Each channel c becomes 255 if c >= 1, 0 if c <= 0, else the integer part of c x 255 + 0.5;
// packed as alpha, red, green, blue from the high byte down.
uint32_t PackTextColour(const float rgba[4]);
// fps with 4 significant digits; false (text untouched) when fps is 0.1 or less.
bool FormatFps(float fps, char* text, size_t size);
// Counts the frame and refreshes fps once a second (fpsText too while showFps is on).
void UpdateFpsCounter(DWORD now);
void DrawOverlayText(const char* text, const RECT& rect);
// The overlay's own BeginScene/EndScene pair, only when something is to be shown.
void DrawOverlay(DWORD now);
