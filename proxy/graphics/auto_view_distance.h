#pragma once
// The automatic view distance: moves the game's view distance towards the target frame rate,
// with a dead band of +-tolerance to start and +-tolerance/2 to stop. Pure logic.

struct ViewDistanceStep {
  bool adjusting;
  float distance;
};

ViewDistanceStep StepViewDistance(bool adjusting, float fps, float target, float tolerance, float distance,
                                  float minimum, float maximum);

// Present's step: applies StepViewDistance to the game's memory when autoViewDistance is on
// and the game locations are ready.
void UpdateAutoViewDistance();
