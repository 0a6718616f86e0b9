// Videos played into script textures, in the Direct3D 9 full build: a DirectShow graph per
// video whose Video Mixing Renderer 9 runs renderless and hands its frames to a FrameAllocator.
#include <windows.h>

#include <control.h>
#include <dshow.h>
#include <cstdio>
#include <new>

#include "core/build_variant.h"
#include "d3d9/frame_allocator.h"
#include "graphics/script_resources.h"
#include "graphics/video_textures.h"

struct VideoPlayer {
  ICaptureGraphBuilder2* builder;
  IGraphBuilder* graph;
  IBaseFilter* renderer;
  IVMRFilterConfig9* config;
  IVMRSurfaceAllocatorNotify9* notify;
  IMediaControl* control;
  IMediaSeeking* seeking;
  FrameAllocator* allocator;
};

namespace {

int livePlayers;
DWORD_PTR nextUserId;

template <class T>
void ReleaseOnce(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

// In the order a graph is best taken apart: nothing is playing once the control goes.
void ReleaseParts(VideoPlayer& v) {
  if (v.control) v.control->Stop();
  ReleaseOnce(v.control);
  ReleaseOnce(v.seeking);
  ReleaseOnce(v.notify);
  if (v.allocator) v.allocator->Detach();
  ReleaseOnce(v.allocator);
  ReleaseOnce(v.config);
  ReleaseOnce(v.renderer);
  ReleaseOnce(v.graph);
  ReleaseOnce(v.builder);
}

bool BuildGraph(VideoPlayer& v, const wchar_t* path) {
  if (FAILED(CoCreateInstance(CLSID_CaptureGraphBuilder2, nullptr, CLSCTX_INPROC_SERVER, IID_ICaptureGraphBuilder2,
                              reinterpret_cast<void**>(&v.builder))) ||
      FAILED(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                              reinterpret_cast<void**>(&v.graph))) ||
      FAILED(v.builder->SetFiltergraph(v.graph))) {
    return false;
  }
  if (FAILED(CoCreateInstance(CLSID_VideoMixingRenderer9, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                              reinterpret_cast<void**>(&v.renderer))) ||
      FAILED(v.graph->AddFilter(v.renderer, L"VMR9")) ||
      FAILED(v.renderer->QueryInterface(IID_IVMRFilterConfig9, reinterpret_cast<void**>(&v.config))) ||
      FAILED(v.config->SetRenderingMode(VMR9Mode_Renderless)) ||
      FAILED(v.renderer->QueryInterface(IID_IVMRSurfaceAllocatorNotify9, reinterpret_cast<void**>(&v.notify)))) {
    return false;
  }
  v.allocator = new (std::nothrow) FrameAllocator();
  if (!v.allocator || FAILED(v.allocator->AdviseNotify(v.notify)) ||
      FAILED(v.notify->AdviseSurfaceAllocator(++nextUserId, v.allocator))) {
    return false;
  }
  return SUCCEEDED(v.graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&v.control))) &&
         SUCCEEDED(v.graph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&v.seeking))) &&
         SUCCEEDED(v.graph->RenderFile(path, nullptr)) && SUCCEEDED(v.control->Run());
}

void SeekTo(IMediaSeeking* seeking, LONGLONG hundredNanoseconds) {
  LONGLONG position = hundredNanoseconds;
  seeking->SetPositions(&position, AM_SEEKING_AbsolutePositioning, nullptr, AM_SEEKING_NoPositioning);
}

}  // namespace

bool LoadVideoTexture(const char* file, D3DTexture** texture, VideoPlayer** player) {
  *texture = nullptr;
  *player = nullptr;
  if (kReducedBuild) return false;
  char path[MAX_PATH];
  wchar_t widePath[MAX_PATH];
  if (std::snprintf(path, sizeof(path), "%s%s", kVideoFolder, file) >= static_cast<int>(sizeof(path)) ||
      MultiByteToWideChar(CP_ACP, 0, path, -1, widePath, MAX_PATH) == 0) {
    return false;
  }
  // A graph is built only for a file that is there: under this platform's filter graph every
  // graph that fails to render its file leaves a thread of its own behind.
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return false;
  // The game's thread may not have entered COM; if it has, in whatever model, that stands.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  VideoPlayer* v = new (std::nothrow) VideoPlayer{};
  if (!v) return false;
  ++livePlayers;
  if (!BuildGraph(*v, widePath) || !(*texture = v->allocator->DrawnTexture())) {
    ReleaseVideo(v);
    return false;
  }
  *player = v;
  return true;
}

void ReleaseVideo(VideoPlayer* player) {
  if (!player) return;
  ReleaseParts(*player);
  delete player;
  --livePlayers;
}

void ControlVideo(VideoPlayer* v, char mode, uint32_t milliseconds) {
  if (!v || !v->control || !v->seeking) return;
  switch (mode) {
    case 'r': v->control->Run(); break;
    case 'p': v->control->Pause(); break;
    case 's': v->control->Stop(); break;
    case 'R': SeekTo(v->seeking, 0); break;
    case 'S': SeekTo(v->seeking, static_cast<LONGLONG>(milliseconds) * 10000); break;
    default: break;
  }
}

void UpdateVideoTextures() {
  for (const TextureSlot& t : scriptResources.textures) {
    if (t.video && t.video->allocator) t.video->allocator->CopyPresentedFrame();
  }
}
