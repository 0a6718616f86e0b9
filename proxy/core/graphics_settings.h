#pragma once
// The graphics settings record: the 53 bytes of Vyr\DX8.data, read byte for byte into its
// front, followed by three bytes of run-time state that never come from the file.
// Pure data, no platform header.
#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct GraphicsSettings {
  uint8_t version;              // 0  must be 0x26
  uint8_t linkAiDistance;       // 1
  uint8_t enabled;              // 2
  uint8_t antialiasing;         // 3  D3DMULTISAMPLE_TYPE
  uint8_t depthFormat;          // 4  D3DFORMAT
  uint8_t backBufferFormat;     // 5  D3DFORMAT
  uint8_t presentInterval;      // 6  0..3, 3 = immediate
  uint8_t refreshRate;          // 7
  uint8_t multithreadedDevice;  // 8
  uint8_t presentFlags;         // 9
  uint8_t useVideoMemory;       // 10
  uint8_t showFps;              // 11
  uint8_t blankTextEachScene;   // 12
  uint8_t aaColourFix;          // 13
  uint8_t showMessages;         // 14
  uint8_t sleepAfterPresent;    // 15
  uint8_t sleepMilliseconds;    // 16
  uint8_t hookDevice;           // 17
  uint8_t scriptConnection;     // 18
  uint8_t fogEnabled;           // 19
  uint8_t dither;               // 20
  uint8_t specular;             // 21
  uint8_t fillMode;             // 22
  uint8_t shadeMode;            // 23
  uint8_t screenshotFormat;     // 24
  uint8_t magMinFilter;         // 25
  uint8_t mipFilter;            // 26
  uint8_t maxAnisotropy;        // 27
  int8_t lodBias;               // 28 signed
  uint8_t fogMode;              // 29
  uint8_t fogTableMode;         // 30
  uint8_t fogVertexMode;        // 31
  uint8_t rangeFog;             // 32
  uint8_t initialZoom;          // 33
  uint8_t unused34;             // 34 read, no effect
  uint8_t hardwareShader;       // 35
  uint8_t softwareShader;       // 36
  uint8_t unused37;             // 37 read, no effect
  uint8_t bypassTransforms;     // 38
  uint8_t crashOnLostDevice;    // 39
  uint8_t lightingFix;          // 40
  uint8_t autoViewDistance;     // 41
  uint8_t targetFps;            // 42
  uint8_t fpsTolerance;         // 43
  uint8_t minViewDistance;      // 44 hundreds of game units
  uint8_t maxViewDistance;      // 45
  uint8_t shaderVariables;      // 46
  uint8_t markerTextures;       // 47
  uint8_t distantLand;          // 48
  uint8_t distantLandRadius;    // 49
  uint8_t distantLandFogEnd;    // 50
  uint8_t hdrVariable;          // 51
  uint8_t hdrReactionSpeed;     // 52
  // Run-time bytes.
  uint8_t scriptLinkState;      // 53 owned by the script command handler
  uint8_t sceneIndex;           // 54 scenes ended on the back buffer this frame
  uint8_t zoomAnimating;        // 55
};
#pragma pack(pop)

static_assert(sizeof(GraphicsSettings) == 56, "settings record layout");
static_assert(offsetof(GraphicsSettings, hdrReactionSpeed) == 52, "settings record layout");

constexpr size_t kGraphicsSettingsFileSize = 53;
constexpr uint8_t kSettingsVersion = 0x26;

extern GraphicsSettings settings;

// The defaults ResetProxyState puts in place before the first read of the file.
GraphicsSettings DefaultGraphicsSettings();
