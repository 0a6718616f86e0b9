// The cost of the script link in a frame: the same frame through the DeviceProxy without the
// link, with the link and an empty pipe, and with a 4 KB batch of mixed commands waiting in
// the pipe, side by side in one process, repetitions interleaved, the median of the paired
// ratios reported. Then the empty poll on its own: its time against one PeekNamedPipe (the
// one system call it is meant to make) and the allocations it makes.
//
//   script_link_bench [--reps=N]
#include <windows.h>
#include <d3d8.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "command_text.h"
#include "core/core_state.h"
#include "core/graphics_settings.h"
#include "graphics/d3d8/d3d8_proxy.h"
#include "scriptlink/link_messages.h"
#include "scriptlink/script_link.h"
#include "support/bench_world.h"
#include "support/device_work.h"
#include "test_support/game_folder.h"
#include "test_support/test_window.h"

// Every allocation of the program is counted, so the poll's can be read off around it.
static volatile long allocations;
void* operator new(size_t n) {
  InterlockedIncrement(&allocations);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr UINT kWidth = 320, kHeight = 240;
constexpr int kScenes = 4;
constexpr int kObjectsPerScene = 200;

struct Vertex {
  float x, y, z;
  DWORD colour;
};
constexpr DWORD kFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

IDirect3DDevice8* CreateGameDevice(D3D8Proxy* d3d, HWND window) {
  D3DPRESENT_PARAMETERS pp = bench::WindowedGameParameters(window, kWidth, kHeight);
  IDirect3DDevice8* device = nullptr;
  d3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device);
  return device;
}

// A small game frame: several scenes of many small objects, each with its own transform.
void DrawFrame(IDirect3DDevice8* d) {
  static const Vertex tri[3] = {{0, 0, 0, 0xFFFFFFFF}, {1, 0, 0, 0xFFFF8080}, {0, 1, 0, 0xFF8080FF}};
  D3DMATRIX m{};
  m._11 = m._22 = m._33 = 0.4f;
  m._44 = 1;
  for (int s = 0; s < kScenes; ++s) {
    d->BeginScene();
    d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1.0f, 0);
    d->SetVertexShader(kFvf);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    for (int i = 0; i < kObjectsPerScene; ++i) {
      m._41 = -8.0f + (i % 16);
      m._42 = -6.0f + (i / 16);
      m._43 = 20.0f;
      d->SetTransform(D3DTS_WORLD, &m);
      d->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, tri, sizeof(Vertex));
    }
    d->EndScene();
  }
  d->Present(nullptr, nullptr, nullptr, nullptr);
}

// Commands of every kind that changes state without touching files, lookups of names that
// do not exist, and queries, up to 4000 bytes; the proxy's pipe buffer takes them in one
// write. (A load of a missing file costs a file-system call each time and is left out.)
linktest::Bytes MixedBatch() {
  const char* mixed[] = {"zs f:5", "zi", "fs f:1", "fO f:0.01", "dV", "dP", "kt w:30", "kx i:1", "wm",
                         "wa f:0.5 f:0.5 f:0.5", "wM", "rR f:0", "cs f:0", "Hp s:none f:1 f:2",
                         "mp s:none f:1 f:2 f:3", "Sl s:absent.fx", "zg", "x:01"};
  linktest::Bytes batch;
  for (size_t i = 0;; ++i) {
    linktest::Bytes one = linktest::Encode(mixed[i % (sizeof(mixed) / sizeof(mixed[0]))]);
    if (batch.size() + one.size() > 4000) break;
    batch.insert(batch.end(), one.begin(), one.end());
  }
  return batch;
}

void Drain(HANDLE client) {
  DWORD available = 0;
  uint8_t sink[4096];
  while (PeekNamedPipe(client, nullptr, 0, nullptr, &available, nullptr) && available) {
    DWORD read = 0;
    if (!ReadFile(client, sink, std::min<DWORD>(available, sizeof(sink)), &read, nullptr)) break;
  }
}

// Seconds since the first call. The device puts the FPU into single precision, where a counter
// that has run for hours only tells half milliseconds: the span is taken in whole ticks first.
double Now() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  static LARGE_INTEGER origin = [] {
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t;
  }();
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart - origin.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct PairedRatio {
  double median, low, high;
};
PairedRatio Compare(const std::vector<double>& measured, const std::vector<double>& base) {
  std::vector<double> ratios;
  for (size_t i = 0; i < measured.size() && i < base.size(); ++i) ratios.push_back(measured[i] / base[i]);
  const double median = Median(ratios);
  std::sort(ratios.begin(), ratios.end());
  return {median, ratios[ratios.size() / 4], ratios[ratios.size() * 3 / 4]};
}

}  // namespace

int main(int argc, char** argv) {
  int reps = 61;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--reps=", 7) == 0) reps = std::max(1, std::atoi(argv[i] + 7));
  }
  ResetProxyState();
  // Frames of more than two scenes make the proxy look for the game's records.
  bench::ResolveBenchWorld();
  settings = dvtest::EnabledSettings();
  settings.showMessages = 0;
  IDirect3D8* real = dvtest::SystemDirect3D8();
  if (!real) {
    std::fprintf(stderr, "script_link_bench: no system Direct3D 8 runtime\n");
    return 1;
  }
  auto* d3d = new D3D8Proxy(real);
  IDirect3DDevice8* device = CreateGameDevice(d3d, dvtest::OpenTestWindow("script link", 0, 0, kWidth, kHeight));
  if (!device) return 1;

  // The pipe as SetUpScriptLink makes it, and the extender's end of it in this process.
  scriptLink.linkPipe = CreateNamedPipeA(msg::kPipeName, PIPE_ACCESS_DUPLEX,
                                         PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_NOWAIT | PIPE_REJECT_REMOTE_CLIENTS,
                                         PIPE_UNLIMITED_INSTANCES, kLinkBufferSize, kLinkBufferSize, 20000, nullptr);
  HANDLE client = CreateFileA(msg::kPipeName, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (scriptLink.linkPipe == INVALID_HANDLE_VALUE || client == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "script_link_bench: no pipe\n");
    return 1;
  }
  PollScriptLink();  // connects
  const linktest::Bytes batch = MixedBatch();

  enum { kNoLink, kEmptyPipe, kBatch, kSides };
  const char* names[kSides] = {"frame without the link", "frame, link with an empty pipe",
                               "frame, link with a 4 KB batch"};
  std::vector<double> times[kSides];
  // Milliseconds per frame over several frames, each with its batch waiting when it starts.
  // The counter moves in steps of about half a millisecond under this machine's Wine, so a
  // timing spans tens of milliseconds.
  constexpr int kFramesPerTiming = 16;
  auto frame = [&](int side) {
    settings.scriptConnection = side == kNoLink ? 0 : 2;
    double total = 0;
    for (int f = 0; f < kFramesPerTiming; ++f) {
      if (side == kBatch) {
        DWORD written = 0;
        WriteFile(client, batch.data(), static_cast<DWORD>(batch.size()), &written, nullptr);
      }
      const double start = Now();
      DrawFrame(device);
      bench::FinishDeviceWork(device);
      total += Now() - start;
      Drain(client);
      bench::PumpMessages();
    }
    return total * 1000.0 / kFramesPerTiming;
  };
  for (int warm = 0; warm < 5; ++warm) {
    for (int side = 0; side < kSides; ++side) frame(side);
  }
  for (int r = 0; r < reps; ++r) {
    for (int k = 0; k < kSides; ++k) {
      const int side = (r + k) % kSides;
      times[side].push_back(frame(side));
    }
  }

  // The empty poll alone, against the one system call it makes, and its allocations.
  constexpr int kPolls = 5000;
  constexpr int kRounds = 21;
  std::vector<double> pollTimes, peekTimes;
  pollTimes.reserve(kRounds);
  peekTimes.reserve(kRounds);
  long pollAllocations = 0;
  for (int round = 0; round < kRounds; ++round) {
    const long before = allocations;
    double start = Now();
    for (int i = 0; i < kPolls; ++i) PollScriptLink();
    const double elapsed = Now() - start;
    pollAllocations += allocations - before;
    pollTimes.push_back(elapsed * 1e6 / kPolls);
    start = Now();
    for (int i = 0; i < kPolls; ++i) {
      DWORD available = 0;
      PeekNamedPipe(scriptLink.linkPipe, nullptr, 0, nullptr, &available, nullptr);
    }
    peekTimes.push_back((Now() - start) * 1e6 / kPolls);
  }
  // And the 4 KB batch run without the frame around it, a hundred at a time.
  std::vector<double> batchTimes;
  for (int round = 0; round < 21; ++round) {
    const double start = Now();
    for (int i = 0; i < 100; ++i) {
      std::memcpy(scriptLink.commandBuffer, batch.data(), batch.size());
      RunScriptCommands(batch.size());
    }
    batchTimes.push_back((Now() - start) * 1e6 / 100);
  }

  CloseHandle(client);
  device->Release();
  d3d->Release();

  std::printf("script_link: %d scenes x %d objects per frame, %d repetitions of %d frames, batch of %u bytes\n",
              kScenes, kObjectsPerScene, reps, kFramesPerTiming, static_cast<unsigned>(batch.size()));
  for (int side = 0; side < kSides; ++side) {
    std::printf("  %-32s median %.3f ms\n", names[side], Median(times[side]));
  }
  const PairedRatio empty = Compare(times[kEmptyPipe], times[kNoLink]);
  const PairedRatio full = Compare(times[kBatch], times[kNoLink]);
  std::printf("  ratio empty-pipe frame / frame without link: %.4f (middle half %.4f .. %.4f; target at most 1.02: %s)\n",
              empty.median, empty.low, empty.high, empty.median <= 1.02 ? "met" : "NOT met");
  std::printf("  ratio 4 KB batch frame / frame without link: %.4f (middle half %.4f .. %.4f; target at most 1.10: %s)\n",
              full.median, full.low, full.high, full.median <= 1.10 ? "met" : "NOT met");
  const double poll = Median(pollTimes), peek = Median(peekTimes);
  std::printf("  empty poll %.3f us, one PeekNamedPipe %.3f us: ratio %.2f (target at most 3, a few system calls: %s)\n",
              poll, peek, poll / peek, poll / peek <= 3 ? "met" : "NOT met");
  std::printf("  allocations in %d empty polls: %ld (target 0: %s)\n", kRounds * kPolls, pollAllocations,
              pollAllocations == 0 ? "met" : "NOT met");
  std::printf("  a 4 KB batch decoded and run: median %.1f us\n", Median(batchTimes));
  return 0;
}
