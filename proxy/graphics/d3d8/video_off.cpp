// The Direct3D 8 builds play no videos.
#include "graphics/video_textures.h"

bool LoadVideoTexture(const char*, D3DTexture**, VideoPlayer**) { return false; }
void ReleaseVideo(VideoPlayer*) {}
void ControlVideo(VideoPlayer*, char, uint32_t) {}
void UpdateVideoTextures() {}
