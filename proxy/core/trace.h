#pragma once
// The player's trace. With VYR_TRACE set in the game's environment (to anything but 0), the
// library says through OutputDebugStringA what it decided at start-up, when it made and made
// again the device, what the shader chain loaded and why an effect did not load, why a
// screenshot failed, and once each which feature this build leaves out. Switched off it
// formats and writes nothing. Wine shows the lines with WINEDEBUG=+debugstr; on Windows a
// debugger or a debug-output viewer does.
#include "common/printf_format.h"

namespace trace {
constexpr const char* kSwitch = "VYR_TRACE";
constexpr const char* kPrefix = "Vyr: ";
constexpr const char* kNotBuilt = "not in this build: ";
}  // namespace trace

// Whether the trace is on; the environment is read once per process.
bool TraceOn();
// One line: "Vyr: ", the formatted text (cut at 505 characters) and a line break.
void Trace(const char* format, ...) DV_PRINTF_FORMAT(1, 2);
// The one marker of a place whose feature this build does not have: traced as
// "not in this build: <feature>", the first time only.
void FeatureNotBuilt(const char* feature);
