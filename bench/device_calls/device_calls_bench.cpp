// What the DeviceProxy itself adds to one call, where whole frames cannot resolve it: cheap
// calls timed in many short blocks through the DeviceProxy and on a second, unproxied device
// of the same runtime in this process, the blocks of the three devices interleaved. A third,
// unproxied device is the control: its difference to the second shows what noise alone does.
// Then what the overlay's text adds to a frame, and the allocations of a frame.
//
//   device_calls_bench [--blocks=N] [--calls=N] [--features=all|defaults]
#include <d3d8.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/graphics_settings.h"
#include "graphics/d3d8/d3d8_proxy.h"
#include "graphics/graphics_state.h"
#include "support/bench_device.h"
#include "support/bench_stats.h"
#include "support/bench_world.h"
#include "support/counting_new.h"
#include "test_support/game_folder.h"
#include "test_support/test_window.h"

namespace {

constexpr UINT kWidth = 320, kHeight = 240;
constexpr int kObjects = 64;

// The members follow the order fixed by kObjectFvf: position, diffuse colour, texture coordinates,
// 24 bytes in all. The two must change together, since sizeof(ObjectVertex) is also the stream's
// stride.
struct ObjectVertex {
  float x, y, z;
  DWORD colour;
  float u, v;
};
constexpr DWORD kObjectFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr double kCallTargetNs = 10.0;
constexpr double kOverlayTargetMs = 0.05;

struct Options {
  int blocks = 301;
  int calls = 512;
  std::string features = "all";
};

// Reads the command line over the defaults. An unknown argument is reported and ignored, while the
// value of --features is stored as given and checked in main.
Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // atoi gives 0 for text that isn't a number, and the lower bound lifts that to 9. Nine also
    // leaves the overlay timing, which uses a third of the blocks, at least three.
    if (a.rfind("--blocks=", 0) == 0) o.blocks = std::max(9, std::atoi(a.c_str() + 9));
    else if (a.rfind("--calls=", 0) == 0) o.calls = std::max(16, std::atoi(a.c_str() + 8));
    else if (a.rfind("--features=", 0) == 0) o.features = a.substr(11);
    else std::fprintf(stderr, "device_calls_bench: ignoring %s\n", a.c_str());
  }
  return o;
}

// What the calls pass: a few values of each kind, so no call repeats its predecessor exactly.
struct CallData {
  // Textures and buffers belong to the device that created them, so each side needs a CallData of
  // its own, destroyed before its device is released.
  IDirect3DTexture8* textures[2] = {};
  IDirect3DVertexBuffer8* stream = nullptr;
  D3DMATRIX views[4];
  D3DMATRIX worlds[4];
  D3DMATRIX projection;
  D3DMATERIAL8 material{};
  D3DLIGHT8 light{};

  explicit CallData(IDirect3DDevice8* device) {
    for (auto& t : textures) device->CreateTexture(16, 16, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t);
    device->CreateVertexBuffer(3 * sizeof(ObjectVertex), D3DUSAGE_WRITEONLY, kObjectFvf, D3DPOOL_MANAGED, &stream);
    BYTE* bytes = nullptr;
    // A size of 0 locks the whole buffer. If creation or the lock fails, the triangle is simply
    // not written.
    if (stream && SUCCEEDED(stream->Lock(0, 0, &bytes, 0))) {
      const ObjectVertex triangle[3] = {{-20, -20, 0, 0xFFFFFFFF, 0, 0}, {20, -20, 0, 0xFFFF8080, 1, 0},
                                        {-20, 20, 0, 0xFF8080FF, 0, 1}};
      std::memcpy(bytes, triangle, sizeof(triangle));
      stream->Unlock();
    }
    for (int i = 0; i < 4; ++i) {
      // A camera turned about the vertical axis and moved: the game's kind of view.
      float a = 0.3f * static_cast<float>(i + 1), c = std::cos(a), s = std::sin(a);
      D3DMATRIX& v = views[i];
      std::memset(&v, 0, sizeof(v));
      // Direct3D multiplies row vectors, so the rotation about y fills _11, _13, _31 and _33 and
      // the movement goes in the fourth row. View 0 turns by 0.3 radians and moves by (0, -50,
      // 300); view 3 turns by 1.2 and moves by (-300, -50, 330).
      v._11 = c, v._13 = -s, v._22 = 1, v._31 = s, v._33 = c, v._44 = 1;
      v._41 = -100.0f * i, v._42 = -50.0f, v._43 = 300.0f + 10.0f * i;
      D3DMATRIX& w = worlds[i];
      std::memset(&w, 0, sizeof(w));
      // A uniform scale and a shift along x, both growing with i: 0.5 and 0 for the first matrix,
      // 3.5 and 30 for the last.
      w._11 = w._22 = w._33 = 0.5f + i, w._44 = 1, w._41 = 10.0f * i;
    }
    std::memset(&projection, 0, sizeof(projection));
    // With _34 = 1 the view depth z becomes w, and _33 = 1 with _43 = -1 makes the final depth (z
    // - 1) / z: 0 at z = 1, 0.5 at z = 2, approaching 1 far away.
    projection._11 = 1.3f, projection._22 = 1.73f, projection._33 = 1.0f, projection._34 = 1.0f;
    projection._43 = -1.0f;
    material.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
    material.Ambient = D3DCOLORVALUE{0.5f, 0.5f, 0.5f, 1};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = D3DCOLORVALUE{1, 0.9f, 0.8f, 1};
    light.Direction = D3DVECTOR{0.3f, -1, 0.2f};
  }
  ~CallData() {
    for (auto* t : textures) {
      if (t) t->Release();
    }
    if (stream) stream->Release();
  }
};

// One row of the report. The calls go through a plain function pointer, which the captureless
// lambdas below convert to, so the cost of the indirection is the same on each side and drops out
// of the differences.
struct CallKind {
  const char* name;
  // Only picks the word "intercepted" or "forwarded" in the report; the target is the same for
  // both.
  bool intercepted;
  void (*call)(IDirect3DDevice8* d, const CallData& data, int i);
};

const CallKind kCalls[] = {
    {"SetRenderState(ZWRITEENABLE)", true, [](IDirect3DDevice8* d, const CallData&, int i) {
       d->SetRenderState(D3DRS_ZWRITEENABLE, i & 1);
     }},
    {"SetRenderState(AMBIENT)", true, [](IDirect3DDevice8* d, const CallData&, int i) {
       // The loop index changes the low bits of the colour, so successive calls in a block carry
       // different values.
       d->SetRenderState(D3DRS_AMBIENT, 0xFF000000u | static_cast<DWORD>(i));
     }},
    {"SetRenderState(FOGEND)", true, [](IDirect3DDevice8* d, const CallData&, int i) {
       // This state takes the bits of a float. 0x44000000 is 512.0f, and adding i moves up one
       // representable float at a time, so the distance changes with each call yet stays near 512.
       d->SetRenderState(D3DRS_FOGEND, 0x44000000u + static_cast<DWORD>(i));
     }},
    {"SetTextureStageState(MINFILTER)", true, [](IDirect3DDevice8* d, const CallData&, int i) {
       d->SetTextureStageState(0, D3DTSS_MINFILTER, (i & 1) ? D3DTEXF_LINEAR : D3DTEXF_POINT);
     }},
    {"SetTexture", true, [](IDirect3DDevice8* d, const CallData& c, int i) { d->SetTexture(0, c.textures[i & 1]); }},
    {"SetTransform(WORLD)", true, [](IDirect3DDevice8* d, const CallData& c, int i) {
       d->SetTransform(D3DTS_WORLD, &c.worlds[i & 3]);
     }},
    {"SetTransform(VIEW)", true, [](IDirect3DDevice8* d, const CallData& c, int i) {
       d->SetTransform(D3DTS_VIEW, &c.views[i & 3]);
     }},
    {"SetTransform(PROJECTION)", true, [](IDirect3DDevice8* d, const CallData& c, int) {
       d->SetTransform(D3DTS_PROJECTION, &c.projection);
     }},
    {"SetMaterial", true, [](IDirect3DDevice8* d, const CallData& c, int) { d->SetMaterial(&c.material); }},
    {"SetLight(6, the sun)", true, [](IDirect3DDevice8* d, const CallData& c, int) { d->SetLight(6, &c.light); }},
    {"SetLight(2)", true, [](IDirect3DDevice8* d, const CallData& c, int) { d->SetLight(2, &c.light); }},
    {"LightEnable", true, [](IDirect3DDevice8* d, const CallData&, int i) { d->LightEnable((i >> 1) & 3, i & 1); }},
    {"GetRenderState", false, [](IDirect3DDevice8* d, const CallData&, int) {
       DWORD v;
       d->GetRenderState(D3DRS_ZENABLE, &v);
     }},
    // What the lighting fix asks the device before it keeps a light on.
    {"GetLightEnable", false, [](IDirect3DDevice8* d, const CallData&, int i) {
       // i >> 1 moves to another light after two calls, giving lights 0, 0, 1, 1, 2, 2, 3, 3 and
       // then 0 again, the same sequence as LightEnable above.
       BOOL on;
       d->GetLightEnable((i >> 1) & 3, &on);
     }},
    {"GetTransform(VIEW)", false, [](IDirect3DDevice8* d, const CallData&, int) {
       D3DMATRIX m;
       d->GetTransform(D3DTS_VIEW, &m);
     }},
    {"SetVertexShader", false, [](IDirect3DDevice8* d, const CallData&, int i) {
       d->SetVertexShader((i & 1) ? D3DFVF_XYZ | D3DFVF_DIFFUSE : D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
     }},
    {"SetStreamSource", false, [](IDirect3DDevice8* d, const CallData& c, int i) {
       // Odd calls set the stream and even ones clear it, so each call is a real change of
       // binding.
       d->SetStreamSource(0, (i & 1) ? c.stream : nullptr, sizeof(ObjectVertex));
     }},
};

// Indexes the devices, their data, their times and kSideNames alike. kProxy has to stay the last
// side, because main creates the devices in this order.
enum SideIndex { kReal = 0, kControl = 1, kProxy = 2, kSides = 3 };
const char* const kSideNames[kSides] = {"real device (hookDevice 0)", "second real device (control)", "DeviceProxy"};

// Nanoseconds per call of each block, per side; returns the allocations the calls made.
long TimeCalls(const CallKind& kind, IDirect3DDevice8* const devices[kSides], CallData* const data[kSides],
               const Options& o, std::vector<double> times[kSides]) {
  // One untimed block per side gets first-use costs out of the way, and reserving now keeps the
  // push_back below from allocating while allocations are being counted.
  for (int side = 0; side < kSides; ++side) {
    times[side].reserve(o.blocks);
    for (int i = 0; i < o.calls; ++i) kind.call(devices[side], *data[side], i);
  }
  // The count spans the timed blocks of all three sides, so an allocation made on either real
  // device shows up in it as well.
  const long before = bench::AllocationCount();
  for (int b = 0; b < o.blocks; ++b) {
    for (int k = 0; k < kSides; ++k) {
      // The sides' times are later compared block by block, so a block must yield exactly one time
      // for each side, whatever the order they run in.
      const int side = bench::SideInTurn(b, kSides, k);
      IDirect3DDevice8* d = devices[side];
      const CallData& c = *data[side];
      const int64_t start = bench::Ticks();
      for (int i = 0; i < o.calls; ++i) kind.call(d, c, i);
      // Seconds for the block to nanoseconds per call: 5.12 microseconds over 512 calls is 10 ns.
      times[side].push_back(bench::SecondsSince(start) * 1e9 / o.calls);
    }
  }
  return bench::AllocationCount() - before;
}

// A small frame of the game's kind: objects of their own transform, states and texture, then
// the Present. The overlay's text is drawn over what the game drew, not over an empty frame.
void DrawFrame(IDirect3DDevice8* d, const CallData& c) {
  d->BeginScene();
  d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF203040, 1.0f, 0);
  d->SetTransform(D3DTS_VIEW, &c.views[0]);
  d->SetTransform(D3DTS_PROJECTION, &c.projection);
  d->SetVertexShader(kObjectFvf);
  d->SetStreamSource(0, c.stream, sizeof(ObjectVertex));
  // With lighting off the triangles take the colours stored in their vertices, so the frame needs
  // no light or material.
  d->SetRenderState(D3DRS_LIGHTING, FALSE);
  for (int i = 0; i < kObjects; ++i) {
    d->SetTransform(D3DTS_WORLD, &c.worlds[i & 3]);
    // Blending is on for objects 0, 3, 6 and so on up to 63, 22 of the 64, so the state really
    // changes during the frame.
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, (i % 3) == 0);
    d->SetTexture(0, c.textures[i & 1]);
    d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
  }
  d->EndScene();
  d->Present(nullptr, nullptr, nullptr, nullptr);
}

// Milliseconds per frame of the proxied device with the overlay text drawn and without it, in
// interleaved blocks; a control block pair with the text off on both sides. Returns the
// allocations per frame.
double TimeOverlay(IDirect3DDevice8* proxy, const CallData& data, int blocks, std::vector<double> times[3]) {
  constexpr int kFrames = 8;
  // The global setting is switched for each block below and put back from this copy at the end.
  const uint8_t showFps = settings.showFps;
  // A fixed text, so each frame that shows the rate draws the same characters.
  std::snprintf(status.fpsText, sizeof(status.fpsText), "%s", "59.94");
  status.statusExpiry = 0;
  for (int side = 0; side < 3; ++side) times[side].reserve(blocks);
  const long before = bench::AllocationCount();
  for (int b = 0; b < blocks; ++b) {
    for (int k = 0; k < 3; ++k) {
      const int side = bench::SideInTurn(b, 3, k);
      settings.showMessages = 1;
      // Sides 0 and 1 are set up identically with the text off, and their difference is the
      // control; only side 2 shows the frame rate.
      settings.showFps = side == 2 ? 1 : 0;
      // The frame-rate text is refreshed once a second; keep it as it is.
      status.fpsTimerStart = GetTickCount();
      // Waits for earlier work before the clock starts, so a block isn't charged for its
      // predecessor. The same call after the frames makes the block's own work count in full.
      bench::FinishDeviceWork(proxy);
      const int64_t start = bench::Ticks();
      for (int f = 0; f < kFrames; ++f) DrawFrame(proxy, data);
      bench::FinishDeviceWork(proxy);
      times[side].push_back(bench::SecondsSince(start) * 1e3 / kFrames);
      // Window messages are handled after the time has been taken, so they don't weigh on a block.
      bench::PumpMessages();
    }
  }
  settings.showFps = showFps;
  // An average over the frames of all three sides, text on or off: 100 blocks make 3 * 100 * 8 =
  // 2400 frames.
  return static_cast<double>(bench::AllocationCount() - before) / (3.0 * blocks * kFrames);
}

}  // namespace

// Returns 2 for an unknown --features value and 1 when the runtime or a device is missing. Missed
// targets are only printed; the exit code is then still 0.
int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  ResetProxyState();
  bench::ResolveBenchWorld();
  GraphicsSettings chosen = bench::AllFeatureSettings();
  if (options.features == "defaults") {
    chosen = dvtest::EnabledSettings();
  } else if (options.features != "all") {
    std::fprintf(stderr, "device_calls_bench: unknown --features=%s\n", options.features.c_str());
    return 2;
  }
  IDirect3D8* real = dvtest::SystemDirect3D8();
  if (!real) {
    std::fprintf(stderr, "device_calls_bench: no system Direct3D 8 runtime\n");
    return 1;
  }
  auto* d3d = new D3D8Proxy(real);
  // The wrapped device comes last: CreateDevice keeps the last device it made as realDevice.
  IDirect3DDevice8* devices[kSides] = {};
  for (int side = 0; side < kSides; ++side) {
    settings = chosen;
    // The three devices come from the same D3D8Proxy and differ in this setting. As kProxy is
    // created last, hookDevice remains 1 for the rest of the run.
    settings.hookDevice = side == kProxy ? 1 : 0;
    devices[side] = bench::CreateGameDevice(d3d, kSideNames[side], side, kWidth, kHeight);
    if (!devices[side]) return 1;
  }
  CallData* data[kSides];
  for (int side = 0; side < kSides; ++side) data[side] = new CallData(devices[side]);

  std::printf("device_calls: %d interleaved blocks of %d calls per side and call, settings: %s\n", options.blocks,
              options.calls, options.features == "all" ? "every feature without data files" : "defaults");
  std::printf("  ns per call added by the DeviceProxy (against the real device; control: a second real device)\n");
  bool allMet = true;
  for (const CallKind& kind : kCalls) {
    std::vector<double> times[kSides];
    const long allocated = TimeCalls(kind, devices, data, options, times);
    // Each figure is the spread of differences between blocks of the same index, so slow drift of
    // the machine largely cancels, which it would not do between two separate medians.
    bench::Spread added = bench::SpreadOf(bench::PairedDifferences(times[kProxy], times[kReal]));
    bench::Spread control = bench::SpreadOf(bench::PairedDifferences(times[kControl], times[kReal]));
    // The median alone decides; the printed range around it and the control are there to judge how
    // far to trust it.
    const bool met = added.median <= kCallTargetNs;
    allMet = allMet && met;
    std::printf("  %-32s %-11s real %6.1f ns, added %6.1f ns (median within %.1f .. %.1f), control %5.1f ns "
                "(within %.1f .. %.1f); target at most %.0f: %s; %ld allocations\n",
                kind.name, kind.intercepted ? "intercepted" : "forwarded", bench::Median(times[kReal]), added.median,
                added.low95, added.high95, control.median, control.low95, control.high95, kCallTargetNs,
                bench::Verdict(met), allocated);
  }
  std::printf("  every call at most %.0f ns added: %s\n", kCallTargetNs, bench::Verdict(allMet));

  std::vector<double> frames[3];
  settings.blankTextEachScene = 0;
  // Untimed frames first, so one-time work in the proxy's frame path falls outside the overlay
  // timing.
  for (int warm = 0; warm < 4; ++warm) DrawFrame(devices[kProxy], *data[kProxy]);
  // A block here is eight whole frames rather than a run of single calls, so a third of the blocks
  // is used: the default 301 gives 100.
  const double allocationsPerFrame = TimeOverlay(devices[kProxy], *data[kProxy], options.blocks / 3, frames);
  std::printf("  frames through the DeviceProxy (%d objects, %ux%u): text off %.3f ms, frame-rate text %.3f ms\n",
              kObjects, kWidth, kHeight, bench::Median(frames[0]), bench::Median(frames[2]));
  bench::ReportAtMost("ms per frame the frame-rate text adds:",
                      bench::SpreadOf(bench::PairedDifferences(frames[2], frames[0])), kOverlayTargetMs, 4);
  bench::PrintSpread("control, the text off on both sides:",
                     bench::SpreadOf(bench::PairedDifferences(frames[1], frames[0])), 4);
  std::printf("no target)\n");
  std::printf("  allocations per frame of these frames: %.2f (target 0: %s)\n", allocationsPerFrame,
              bench::Verdict(allocationsPerFrame == 0));

  // Release order runs from the inside out: the textures and buffers, then the devices that made
  // them, then the D3D8Proxy the devices came from.
  for (int side = 0; side < kSides; ++side) delete data[side];
  for (IDirect3DDevice8* d : devices) d->Release();
  d3d->Release();
  return 0;
}
