// The cost of the DeviceProxy on a state-change-heavy frame: the same frames drawn through
// the wrapped device and through the real device that hookDevice 0 hands out, side by side in
// one process, repetitions interleaved, the median of the paired ratios reported. Also counts
// the allocations of the proxy's frames.
//
//   device_proxy_bench [--features=both|defaults|all|all-linear] [--settings=<DX8.data>] [--reps=N] [--frames=N]
//                      [--count=N]
//
// --features=all switches on every proxy feature that needs no data files; all-linear is the same
// with the game's own linear mag/min filter, since anisotropic filtering costs the rasteriser
// far more than anything the proxy does on the CPU; both (the default) runs defaults and then
// all-linear; --settings reads a settings file instead, for any other combination. A second
// real device runs alongside as a control, which shows how far the ratio moves by noise alone.
// --count=N draws N frames on each device without timing them, each between a zero and a dump
// of valgrind callgrind's instruction count: scripts/bench-instructions runs it that way and
// prints the ratios of the counts, which no load on the machine moves.
#include <d3d8.h>

#include <algorithm>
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
#include "support/instruction_count.h"
#include "support/state_heavy_frame.h"
#include "test_support/files.h"
#include "test_support/game_folder.h"
#include "test_support/test_window.h"

namespace {

// Small enough that the three windows sit side by side on the desktop: none covers another.
constexpr UINT kWidth = 320, kHeight = 240;

struct Options {
  std::string features = "both";
  std::string settingsFile;
  int reps = 301;
  int frames = 1;
  int count = 0;  // frames per device under the instruction counter; 0: timed repetitions
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* key) -> const char* {
      size_t n = std::strlen(key);
      return a.compare(0, n, key) == 0 ? a.c_str() + n : nullptr;
    };
    if (const char* v = value("--features=")) o.features = v;
    else if (const char* v = value("--settings=")) o.settingsFile = v;
    else if (const char* v = value("--reps=")) o.reps = std::max(1, std::atoi(v));
    else if (const char* v = value("--frames=")) o.frames = std::max(1, std::atoi(v));
    else if (const char* v = value("--count=")) o.count = std::max(1, std::atoi(v));
    else std::fprintf(stderr, "device_proxy_bench: ignoring %s\n", a.c_str());
  }
  return o;
}

bool ChooseSettings(const Options& o, const std::string& features, GraphicsSettings& out, std::string& described) {
  out = dvtest::EnabledSettings();
  described = "defaults, proxy enabled";
  if (!o.settingsFile.empty()) {
    dvtest::Bytes bytes;
    if (!dvtest::ReadBytes(o.settingsFile, bytes) || bytes.empty()) {
      std::fprintf(stderr, "device_proxy_bench: cannot read %s\n", o.settingsFile.c_str());
      return false;
    }
    std::memcpy(&out, bytes.data(), std::min(bytes.size(), kGraphicsSettingsFileSize));
    described = "from " + o.settingsFile;
  } else if (features == "all") {
    out = bench::AllFeatureSettings();
    described = "every feature without data files";
  } else if (features == "all-linear") {
    out = bench::AllFeatureSettings();
    out.magMinFilter = 2;
    described = "every feature without data files, linear mag and min filters";
  } else if (features != "defaults") {
    std::fprintf(stderr, "device_proxy_bench: unknown --features=%s\n", features.c_str());
    return false;
  }
  out.enabled = 1;
  return true;
}

// Milliseconds per frame for one repetition.
double TimeFrames(bench::StateHeavyFrame& scene, int frames) {
  const int64_t start = bench::Ticks();
  for (int f = 0; f < frames; ++f) scene.Draw();
  scene.Finish();
  const double ms = bench::SecondsSince(start) * 1000.0 / frames;
  bench::PumpMessages();
  return ms;
}

struct Side {
  const char* name;
  IDirect3DDevice8* device = nullptr;
  std::vector<double> times;
};

enum SideIndex { kReal = 0, kControl = 1, kProxy = 2, kSides = 3 };

// One configuration: three devices made for it, frames timed in interleaved repetitions, the
// figures printed. Returns false when a device cannot be made.
bool Measure(const Options& options, const std::string& features) {
  GraphicsSettings chosen;
  std::string described;
  if (!ChooseSettings(options, features, chosen, described)) return false;
  ResetProxyState();
  // Frames of more than two scenes make the proxy look for the game's records.
  bench::ResolveBenchWorld();
  IDirect3D8* real = dvtest::SystemDirect3D8();
  if (!real) {
    std::fprintf(stderr, "device_proxy_bench: no system Direct3D 8 runtime\n");
    return false;
  }
  auto* d3d = new D3D8Proxy(real);

  // Two unhooked devices, then the hooked one: CreateDevice keeps the last device it made as
  // realDevice, which must be the wrapped one's. The second real device is the control: its
  // ratio to the first shows how far this machine's noise alone moves the figure.
  Side sides[kSides] = {{"real device (hookDevice 0)"}, {"second real device (control)"}, {"DeviceProxy"}};
  for (int i = 0; i < kSides; ++i) {
    settings = chosen;
    settings.hookDevice = i == kProxy ? 1 : 0;
    sides[i].device = bench::CreateGameDevice(d3d, sides[i].name, i, kWidth, kHeight);
    if (!sides[i].device) return false;
    sides[i].times.reserve(options.reps);
  }

  long callsPerFrame = 0, proxyAllocations = 0;
  {
    bench::StateHeavyFrame scenes[kSides] = {bench::StateHeavyFrame(sides[0].device), bench::StateHeavyFrame(sides[1].device),
                                            bench::StateHeavyFrame(sides[2].device)};
    // The start-up banner shows for the first five seconds of a game only; these frames are the
    // ones after it, with the frame-rate text alone.
    status.statusExpiry = 0;
    // The renderer compiles what a new combination of states needs when it first draws it, and
    // the frame-rate text appears a second into the run: under the instruction counter a frame
    // takes seconds, so it warms up longer.
    const int warmUp = options.count > 0 ? 6 : 3;
    for (int warm = 0; warm < warmUp; ++warm) {
      for (bench::StateHeavyFrame& scene : scenes) callsPerFrame = scene.Draw();
    }
    for (bench::StateHeavyFrame& scene : scenes) scene.Finish();
    if (options.count > 0) {
      for (int i = 0; i < kSides; ++i) {
        scenes[i].Finish();
        bench::PumpMessages();
        bench::ZeroInstructionCount();
        for (int f = 0; f < options.count; ++f) scenes[i].Draw();
        scenes[i].Finish();
        const std::string name = features + ": " + sides[i].name;
        bench::DumpInstructionCount(name.c_str());
      }
    }
    for (int r = 0; r < (options.count > 0 ? 0 : options.reps); ++r) {
      // Every order of the three in turn, and a pause between them for the display server to
      // finish the last side's frame: neither lands on the side that comes next.
      for (int k = 0; k < kSides; ++k) {
        const int i = bench::SideInTurn(r, kSides, k);
        Sleep(1);
        const long before = bench::AllocationCount();
        sides[i].times.push_back(TimeFrames(scenes[i], options.frames));
        if (i == kProxy) proxyAllocations += bench::AllocationCount() - before;
      }
    }
  }
  for (Side& side : sides) side.device->Release();
  d3d->Release();

  if (options.count > 0) {
    std::printf("device_proxy: %s, %d frames per device counted (scripts/bench-instructions reads the counts)\n",
                described.c_str(), options.count);
    return true;
  }
  std::printf("device_proxy: %d scenes x %d objects, %ld device calls per frame, %d repetitions of %d frames\n",
              bench::kFrameScenes, bench::kFrameObjectsPerScene, callsPerFrame, options.reps, options.frames);
  std::printf("  settings: %s\n", described.c_str());
  for (const Side& side : sides) {
    std::printf("  %-30s median %.3f ms/frame, fastest %.3f\n", side.name, bench::Median(side.times),
                *std::min_element(side.times.begin(), side.times.end()));
  }
  bench::ReportWithin("control / real device:", bench::SpreadOf(bench::PairedRatios(sides[kControl].times, sides[kReal].times)),
                      0.98, 1.02);
  bench::ReportAtMost("ratio DeviceProxy / real device:",
                      bench::SpreadOf(bench::PairedRatios(sides[kProxy].times, sides[kReal].times)), 1.02);
  const double perFrame = static_cast<double>(proxyAllocations) / (static_cast<double>(options.reps) * options.frames);
  std::printf("  allocations per frame through the DeviceProxy: %.2f (target 0: %s)\n", perFrame,
              bench::Verdict(proxyAllocations == 0));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options = ParseOptions(argc, argv);
  if (options.features == "both" && options.settingsFile.empty()) {
    return Measure(options, "defaults") && Measure(options, "all-linear") ? 0 : 1;
  }
  return Measure(options, options.features) ? 0 : 1;
}
