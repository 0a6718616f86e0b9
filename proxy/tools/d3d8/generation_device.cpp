// The generation run's device, its capability check, input textures, and the two error
// texts. The reduced build has the same exports and does nothing in them but say so.
#include <cstring>
#include <string>

#include "core/build_variant.h"
#include "graphics/graphics_state.h"
#include "tools/d3d8/caps_validation.h"
#include "tools/d3d8/generation_state.h"
#include "tools/d3d8/generation_texts.h"
#include "tools/tool_device.h"

namespace {

// Lights nothing but the ambient colour the texture effects work with.
HRESULT SetUpRenderStates() {
  HRESULT hr = realDevice->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
  hr |= realDevice->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
  // With the material as source, colours stored in vertices have no part in the lighting.
  hr |= realDevice->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
  hr |= realDevice->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL);
  hr |= realDevice->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
  // Starts at zero, so the diffuse, specular and emissive parts add nothing. White ambient light
  // times an ambient colour of 1 leaves full white.
  D3DMATERIAL8 material{};
  material.Ambient = D3DCOLORVALUE{1, 1, 1, 1};
  hr |= realDevice->SetMaterial(&material);
  return hr;
}

}  // namespace

// Closes an earlier run first, so it can be called again without Vyr_DL_CloseDevice in between.
// Returns 0 on success, or 1 with both error texts set.
extern "C" BYTE WINAPI Vyr_DL_CreateDevice(HWND window, DWORD reserved) {
  if (kReducedBuild) return GenerationNotInThisBuild();
  CloseGeneration();
  // The braces zero the state. ReleaseRef and the null tests in the other exports rely on that to
  // tell what has been made.
  genState = new DistantLandGenState{};
  genState->reserved = reserved;
  const HRESULT hr = CreateToolDevice(window);
  if (hr != 0) {
    // A plain delete is enough, since nothing has been created in the state yet.
    delete genState;
    genState = nullptr;
    if (hr == kToolRuntimeMissing || hr == kToolNoDirect3D) {
      genErrors.lastError = gentext::kNoDevice;
      genErrors.lastErrorDetail = gentext::kObjectCreationFailed;
    } else {
      SetGenerationError(gentext::kNoDevice, hr);
    }
    return 1;
  }
  const HRESULT setUp = SetUpRenderStates();
  if (FAILED(setUp)) return FailGeneration(gentext::kDeviceSetup, setUp);
  return 0;
}

// Returns 0 if the device can do what the options need. Otherwise the run is closed as well, so
// the device must be created again before other options can be tried.
extern "C" BYTE WINAPI Vyr_DL_Validate(DWORD textureSizeA, DWORD textureSizeB, DWORD meshSize, DWORD mipmaps) {
  if (kReducedBuild) return GenerationNotInThisBuild();
  if (!realDevice) return FailGeneration(gentext::kNoCaps, D3DERR_INVALIDCALL);
  D3DCAPS8 caps{};
  const HRESULT hr = realDevice->GetDeviceCaps(&caps);
  if (FAILED(hr)) return FailGeneration(gentext::kNoCaps, hr);
  // Clears what an earlier failure left, so after success the first text is null.
  genErrors.lastErrorDetail = gentext::kNotApplicable;
  genErrors.lastError = nullptr;
  const GenerationCaps numbers{caps.VertexShaderVersion, caps.PixelShaderVersion, caps.TextureCaps,
                               caps.MaxTextureHeight,    caps.MaxPrimitiveCount,  caps.MaxVertexIndex};
  const std::string problems = GenerationProblems(numbers, textureSizeA, textureSizeB, meshSize, (mipmaps & 0xFF) != 0);
  if (problems.empty()) return 0;
  // Closing frees genState but not genErrors, so the list written next is still there for the
  // caller to fetch.
  CloseGeneration();
  // strncpy adds no terminator when the text fills the space, hence the zero set by hand below; a
  // longer list is cut off.
  std::strncpy(genErrors.problemList, problems.c_str(), sizeof(genErrors.problemList) - 1);
  genErrors.problemList[sizeof(genErrors.problemList) - 1] = '\0';
  genErrors.lastError = genErrors.problemList;
  return 1;
}

// A failure here sets the error texts and returns null but leaves the run open, unlike the exports
// that end in FailGeneration. The caller owns the texture and gives it back through
// Vyr_DL_ReleaseTexture.
extern "C" IDirect3DTexture8* WINAPI Vyr_DL_CreateTexture(const void* data, UINT size) {
  if (kReducedBuild) {
    GenerationNotInThisBuild();
    return nullptr;
  }
  IDirect3DTexture8* texture = nullptr;
  // Width and height come from the image, and a single mip level is made.
  const HRESULT hr = realDevice && data
                         ? D3DXCreateTextureFromFileInMemoryEx(realDevice, data, size, D3DX_DEFAULT, D3DX_DEFAULT, 1,
                                                               0, D3DFMT_UNKNOWN, D3DPOOL_DEFAULT, D3DX_DEFAULT,
                                                               D3DX_DEFAULT, 0, nullptr, nullptr, &texture)
                         : D3DERR_INVALIDCALL;
  if (FAILED(hr)) {
    SetGenerationError(gentext::kLoadTexture, hr);
    return nullptr;
  }
  KeepToolRuntimeLoaded();
  return texture;
}

extern "C" void WINAPI Vyr_DL_ReleaseTexture(IDirect3DTexture8* texture) {
  if (!kReducedBuild && texture) texture->Release();
}

extern "C" void WINAPI Vyr_DL_CloseDevice() {
  if (!kReducedBuild) CloseGeneration();
}

// May point into genErrors.problemList, which the next failed validation overwrites, so a caller
// that wants to keep the text must copy it.
extern "C" const char* WINAPI Vyr_DL_GetLastError() { return genErrors.lastError; }
// Often points into detailBuffer, which SetGenerationError refills on each failure.
extern "C" const char* WINAPI Vyr_DL_GetLastError2() { return genErrors.lastErrorDetail; }
