#pragma once
// Script textures that play a video: a name that starts with '#' names a file in
// "Data Files\Vyr videos\", which the Direct3D 9 full build plays into the texture. The other
// builds have no video: such a name loads nothing there.
#include <cstdint>

#include "graphics/device_calls.h"

constexpr const char* kVideoFolder = "Data Files\\Vyr videos\\";

struct VideoPlayer;

// The video `file` (below the videos folder) playing, and the texture its frames reach (with a
// reference for the caller). False, with nothing left made, when it cannot be played.
bool LoadVideoTexture(const char* file, D3DTexture** texture, VideoPlayer** player);
void ReleaseVideo(VideoPlayer* player);
// The video command's modes: 'r' run, 'p' pause, 's' stop, 'R' back to the start, 'S' to
// `milliseconds`; any other mode does nothing.
void ControlVideo(VideoPlayer* player, char mode, uint32_t milliseconds);
// Present, on the game's thread: the frames decoded since the last Present reach their
// textures.
void UpdateVideoTextures();
