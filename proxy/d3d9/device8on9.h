#pragma once
// The device handed to the game in the Direct3D 9 builds: every Direct3D 8 device operation
// carried out on the Direct3D 9 device `real`. Forwarders are in device8on9_forwarders.cpp; the
// operations that translate more than their arguments live in the files named after what they
// translate (resources, targets, states, drawing, shaders, lifetime), listed below.
#include "d3d9/d3d8_interfaces.h"
#include "d3d9/translation_rules.h"
#include "graphics/graphics_state.h"
#include "interfaces/device8_methods.h"

struct Direct3D8On9;

struct Device8On9 final : d3d8::IDirect3DDevice8 {
  Device8On9(Direct3D8On9* owner, IDirect3DDevice9* real, bool hooked)
      : owner(owner), real(real), hooked(hooked) {}

  // slot: the file that carries it (those the features join, graphics/interceptions.h, marked *)
  //  0-2, 6, 14*                           device8on9_lifetime.cpp
  //  3-5, 7-12, 16-19, 38-41, 43, 45, 47-49, 51, 64, 66-69, 94-96
  //                                        device8on9_forwarders.cpp
  //  15*, 34*, 35*, 36*                    device8on9_frame.cpp
  //  20*, 23-29, 31*, 32, 33               device8on9_resources.cpp
  //  37*, 42*, 44*, 46*, 50*, 61*, 62, 63* device8on9_states.cpp
  //  70*-73*, 74, 83-86                    device8on9_drawing.cpp
  //  75-80, 87*, 88-92                     device8on9_shaders.cpp
  //  13, 21, 22, 30, 52-60, 65, 81, 82, 93 device8on9_unwrapped.cpp
  DV_DEVICE8_METHODS(DV_DECLARE_METHOD)

  // Makes the two vertex declarations the game's water shaders are drawn with.
  void CreateDeclarations();
  void ReleaseOwnObjects();
  // Whether the features join the device's operations (graphics/interceptions.h): hookDevice
  // was on, and this is the device of the process (an older one the game still holds only
  // translates). Asked at every call, so inline.
  bool Hooks() const { return hooked && real == realDevice; }

  Direct3D8On9* owner;     // counted: a device keeps its Direct3D object alive
  IDirect3DDevice9* real;  // one reference, the wrapper's own
  const bool hooked;        // hookDevice was on when the device was made
  ULONG refCount = 1;
  UINT baseVertexIndex = 0;     // of the last SetIndices
  DWORD pixelShaderHandle = 0;  // of the last SetPixelShader (0: none)
  DWORD vertexShaderHandle = 0; // of the last SetVertexShader if it was a shader, else 0
  IDirect3DVertexShader9* vertexShaders[d3d9rules::kVertexShaderSlots] = {};  // handles 3, 5, 7, 9
  IDirect3DPixelShader9* pixelShaders[d3d9rules::kPixelShaderSlots] = {};     // handles 1 to 9
  DWORD pixelShaderCount = 0;
  DWORD nextVertexShader = d3d9rules::kFirstVertexShaderCounter;
  IDirect3DVertexDeclaration9* declPositionTexture = nullptr;
  IDirect3DVertexDeclaration9* declPositionColour = nullptr;
};
