// Opening and closing the settings program's shader preview: one effect compiled (and
// perhaps made ready to draw), or the whole active chain with its images, on the tool
// device. The reduced build exports the same names and does nothing in them.
#include "tools/preview/shader_preview.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/build_variant.h"
#include "graphics/graphics_state.h"
#include "graphics/shader_chain.h"
#include "graphics/shader_chain_messages.h"
#include "graphics/shader_list.h"
#include "tools/preview/shader_preview_texts.h"
#include "tools/tool_device.h"

PreviewState preview;

namespace {

// Whether the open tool device is the preview's, so that closing a preview never takes the
// device from under another user of it.
bool previewOwnsDevice = false;

template <class T>
void ReleaseOnce(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

bool OpenDevice(HWND window) {
  if (CreateToolDevice(window) != 0) return false;
  previewOwnsDevice = true;
  return true;
}

bool Given(const char* file) { return file && file[0]; }

// An image the settings program names keeps its own size; the splash image that stands in
// for a missing one is scaled to the preview's.
bool LoadFrameImage(const char* file, D3DFORMAT format, D3DTexture** texture) {
  const bool given = Given(file);
  const UINT size = given ? D3DX_DEFAULT : kToolDeviceSize;
  const HRESULT hr = D3DXCreateTextureFromFileExA(realDevice, given ? file : previewtext::kSplashImage, size, size, 1,
                                                  0, format, D3DPOOL_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr,
                                                  nullptr, texture);
  if (FAILED(hr) || !*texture) {
    *texture = nullptr;
    return false;
  }
  return true;
}

bool CreateWorkTexture(D3DTexture** texture, D3DSurface** surface) {
  if (FAILED(CreateDeviceTexture(kToolDeviceSize, kToolDeviceSize, 1, kFrameTextureUsage, D3DFMT_X8R8G8B8,
                                 D3DPOOL_DEFAULT, texture)) ||
      !*texture) {
    *texture = nullptr;
    return false;
  }
  if (FAILED((*texture)->GetSurfaceLevel(0, surface)) || !*surface) {
    *surface = nullptr;
    return false;
  }
  return true;
}

// Filled at once: a quad left unfilled would draw whatever the buffer happened to hold.
bool CreateQuad() {
  DeviceResources& r = deviceResources;
  if (FAILED(CreateDeviceVertexBuffer(4 * sizeof(QuadVertex), D3DUSAGE_WRITEONLY, kQuadFvf, D3DPOOL_DEFAULT,
                                      &r.fullscreenQuad)) ||
      !r.fullscreenQuad) {
    r.fullscreenQuad = nullptr;
    return false;
  }
  LockedBytes data = nullptr;
  if (FAILED(r.fullscreenQuad->Lock(0, 0, &data, 0)) || !data) return false;
  FillFullscreenQuad(static_cast<QuadVertex*>(static_cast<void*>(data)), static_cast<float>(kToolDeviceSize),
                     static_cast<float>(kToolDeviceSize));
  r.fullscreenQuad->Unlock();
  return true;
}

void SetUpDrawing(bool alphaTest) {
  DeviceResources& r = deviceResources;
  SetVertexFormat(kQuadFvf);
  SetVertexStream(0, r.fullscreenQuad, sizeof(QuadVertex));
  for (DWORD stage = 0; stage < 6; ++stage) realDevice->SetTexture(stage, r.thisframeTexture);
  realDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
  realDevice->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
  realDevice->SetRenderState(D3DRS_ALPHATESTENABLE, alphaTest ? TRUE : FALSE);
  realDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  realDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  realDevice->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  realDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
  realDevice->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
}

// The compiler's own text without its final zero, cut to the longest message.
std::string CompilerText(ID3DXBuffer* errors) {
  if (!errors || !errors->GetBufferPointer()) return std::string();
  const char* text = static_cast<const char*>(errors->GetBufferPointer());
  size_t length = strnlen(text, errors->GetBufferSize());
  if (length > previewtext::kMaxMessage) length = previewtext::kMaxMessage;
  return std::string(text, length);
}

// Only a file the settings program has made receives the message.
void WriteMessage(const std::string& message) {
  HANDLE file = CreateFileA(previewtext::kMessageFile, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, message.data(), static_cast<DWORD>(message.size()), &written, nullptr);
  CloseHandle(file);
}

bool ValidTechnique(ID3DXEffect* effect) {
  return SUCCEEDED(effect->SetTechnique(kShaderTechnique)) && SUCCEEDED(ValidateEffect(effect));
}

bool CompileAndPrepare(HWND window, bool draw, const char* image1, const char* image2, const char* effectFile,
                       std::string& message) {
  DeviceResources& r = deviceResources;
  if (!OpenDevice(window)) {
    message = previewtext::kNoDevice;
    return false;
  }
  ID3DXEffect* effect = nullptr;
  ID3DXBuffer* errors = nullptr;
  const HRESULT hr = CreateEffectFromFile(effectFile, &effect, &errors);
  if (FAILED(hr) || !effect) {
    message = CompilerText(errors);
    if (message.empty()) message = previewtext::kNoEffect;
    if (errors) errors->Release();
    return false;
  }
  if (errors) errors->Release();
  shaderChain.effects[0] = effect;
  shaderChain.count = 1;
  if (!ValidTechnique(effect)) {
    message = previewtext::kValidation;
    return false;
  }
  if (!draw) return true;

  if (!LoadFrameImage(image1, D3DFMT_X8R8G8B8, &r.thisframeTexture) ||
      !LoadFrameImage(image2, D3DFMT_X8R8G8B8, &r.lastframeTexture)) {
    message = previewtext::kNoTexture;
    return false;
  }
  // One effect never reads lastshader; lastpass is a convenience the effect may use.
  CreateWorkTexture(&r.lastpassTexture, &r.lastpass);
  if (!CreateQuad()) {
    message = previewtext::kNoQuad;
    return false;
  }
  SetUpDrawing(true);
  BindShaderTextures(effect);
  return true;
}

PreviewResult LoadListedEffects() {
  FILE* list = std::fopen(kShaderListFile, "rb");
  if (!list) return kPreviewNoList;
  ShaderListReader reader;
  bool anyBytes = false;
  for (int c; (c = std::fgetc(list)) != EOF;) {
    anyBytes = true;
    const ShaderListReader::Result result = reader.Feed(static_cast<uint8_t>(c));
    // A name too long for the list names no effect that could be made.
    if (result == ShaderListReader::Result::TooLong) {
      std::fclose(list);
      return kPreviewEffectFailed;
    }
    if (result != ShaderListReader::Result::Name || shaderChain.count >= kMaxChainEffects) continue;
    ID3DXEffect* effect = nullptr;
    if (FAILED(CreateEffectFromFile(reader.name(), &effect, nullptr)) || !effect) {
      std::fclose(list);
      return kPreviewEffectFailed;
    }
    shaderChain.effects[shaderChain.count++] = effect;
  }
  std::fclose(list);
  for (int i = 0; i < shaderChain.count; ++i) {
    if (!ValidTechnique(shaderChain.effects[i])) return kPreviewNoTechnique;
  }
  if (shaderChain.count == 0 && anyBytes) return kPreviewNoTechnique;
  return kPreviewReady;
}

PreviewResult OpenChainPreview(HWND window, const char* image1, const char* image2) {
  DeviceResources& r = deviceResources;
  if (!OpenDevice(window)) return kPreviewNoDevice;
  const PreviewResult listed = LoadListedEffects();
  if (listed != kPreviewReady) return listed;
  if (!LoadFrameImage(image1, D3DFMT_A8R8G8B8, &r.thisframeTexture) ||
      !LoadFrameImage(image2, D3DFMT_A8R8G8B8, &r.lastframeTexture) ||
      !CreateWorkTexture(&r.lastpassTexture, &r.lastpass) || !CreateWorkTexture(&r.lastshaderTexture, &r.lastshader)) {
    return kPreviewNoImages;
  }
  if (!CreateQuad()) return kPreviewNoQuad;
  SetUpDrawing(false);
  for (int i = 0; i < shaderChain.count; ++i) BindShaderTextures(shaderChain.effects[i]);
  return kPreviewReady;
}

}  // namespace

void ClosePreview() {
  DeviceResources& r = deviceResources;
  preview.ready = false;
  ReleaseOnce(r.fullscreenQuad);
  ReleaseShaderChain();
  ReleaseOnce(r.thisframeTexture);
  ReleaseOnce(r.lastframeTexture);
  ReleaseOnce(r.lastpass);
  ReleaseOnce(r.lastpassTexture);
  ReleaseOnce(r.lastshader);
  ReleaseOnce(r.lastshaderTexture);
  if (previewOwnsDevice) ReleaseToolDevice();
  previewOwnsDevice = false;
}

extern "C" BYTE WINAPI VyrShader_CompileShader(HWND window, DWORD previewFlag, const char* image1, const char* image2,
                                               const char* effectFile) {
  if (kReducedBuild) return 0;
  ClosePreview();
  preview.ended = false;
  const bool draw = (previewFlag & 0xFF) != 0;
  std::string message;
  const bool compiled = CompileAndPrepare(window, draw, image1, image2, effectFile, message);
  // A preview that failed keeps its device until VyrShader_EndShader, as the settings
  // program expects, but draws nothing.
  if (!draw) {
    ClosePreview();
  } else {
    preview.ready = compiled;
  }
  if (compiled) return 1;
  WriteMessage(message);
  return 0;
}

extern "C" BYTE WINAPI VyrShader_PreviewShaderChain(HWND window, const char* image1, const char* image2) {
  if (kReducedBuild) return 0;
  ClosePreview();
  preview.ended = false;
  const PreviewResult result = OpenChainPreview(window, image1, image2);
  if (result != kPreviewReady) {
    ClosePreview();
    return result;
  }
  preview.ready = true;
  return kPreviewReady;
}

extern "C" void WINAPI VyrShader_EndShader() {
  if (kReducedBuild) return;
  preview.ended = true;
  ClosePreview();
}
