#pragma once
// Frame timing with the performance counter and the animations the script link starts.

// Measures frameDelta and advances the animations by it; does nothing when the counter
// frequency is unknown or the counter did not move forward.
void AdvanceFrameTiming();
// The sway translation for this moment, while sway is on.
void UpdateSway();
