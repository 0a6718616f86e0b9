#pragma once
// The device proxy's calls into distant land, one per place in the game's frame.

// The game sets D3DRS_ZWRITEENABLE to 1 (before it is passed on).
void DistantLandAtDepthWrites();
// At the end of a scene, after the scene count.
void DistantLandAtEndScene();
// The reduced builds' first scene begins: after a Present, or when the game switches back
// to the back buffer.
void DistantLandAtFirstScene();
// The first scene's view matrix has been captured (eyePos, specialView).
void DistantLandAtViewCaptured();
