#pragma once
// In-process fixture: one real device for the whole program (a window and a device cost a
// Wine round trip each), seen by the proxy through a RecordingDevice, and a small game world
// in test memory for the game locations.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/game_locations.h"
#include "core/graphics_settings.h"
#include "graphics/d3d8/device_proxy.h"
#include "graphics/graphics_state.h"
#include "recording_device.h"

namespace graphicstest {

// The game's records as the game lays them out, at addresses of our own.
struct TestWorld {
  alignas(16) uint8_t master[0x600];
  uint8_t records[5][0x400];  // [M+0x134], [M+0x2C0], [M+0x2E0], [M+0xF4], [M+0x34]
  uint8_t worldRecord[0x100]; // W
  uint8_t* masterPointer[0x141];  // slot 0 holds M, slot 0x140 (0x500 bytes on) holds W
  int32_t counterC;

  float& ViewDistance(int i);
  float& AiDistance() { return *reinterpret_cast<float*>(master + 0x98); }
  uint8_t& Interior() { return records[2][0x10]; }
  uint8_t& FlagA() { return master[0x94]; }
  uint8_t& FlagB() { return records[3][0x14]; }
  float& FloatC(uint32_t offset) { return *reinterpret_cast<float*>(records[4] + offset); }
};

// Counts of the test routines standing in for the game's.
struct RoutineCalls {
  int floatRoutine, routineA, routineB;
  void* lastObject;
  float lastValue;
};
extern RoutineCalls routineCalls;

// Lays out the world (view distance 1000 everywhere, exterior) and resolves the game
// locations against it.
TestWorld& ResolveTestWorld();

IDirect3DDevice8* RealDevice();
// The window the real device presents into.
HWND TestWindow();

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // ResetProxyState with the proxy pointed at the recording device again.
  void ResetState();
  // A frame of n back-buffer scenes through the proxy, then Present.
  void Frame(int scenes);
  DWORD RealRenderState(D3DRENDERSTATETYPE state);
  DWORD RealStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type);

  RecordingDevice recorder{RealDevice()};
  DeviceProxy proxy{nullptr, nullptr};
};

}  // namespace graphicstest
