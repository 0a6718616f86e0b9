#include "core/trace.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// -1 until the environment has been read.
int traceSwitch = -1;

// The features already reported; past the table's end a feature may be reported again.
constexpr int kMaxFeatures = 64;
const char* reportedFeatures[kMaxFeatures];
int reportedCount = 0;

bool Reported(const char* feature) {
  for (int i = 0; i < reportedCount; ++i)
    if (std::strcmp(reportedFeatures[i], feature) == 0) return true;
  if (reportedCount < kMaxFeatures) reportedFeatures[reportedCount++] = feature;
  return false;
}

}  // namespace

bool TraceOn() {
  if (traceSwitch < 0) {
    char value[2] = "";
    DWORD length = GetEnvironmentVariableA(trace::kSwitch, value, sizeof(value));
    traceSwitch = length > 0 && !(length == 1 && value[0] == '0');
  }
  return traceSwitch == 1;
}

void Trace(const char* format, ...) {
  if (!TraceOn()) return;
  char text[512];
  const size_t prefix = std::strlen(trace::kPrefix);
  std::memcpy(text, trace::kPrefix, prefix);
  const size_t room = sizeof(text) - prefix - 1;  // one byte kept for the line break
  va_list ap;
  va_start(ap, format);
  int n = std::vsnprintf(text + prefix, room, format, ap);
  va_end(ap);
  const size_t length = n < 0 ? 0 : (size_t(n) < room ? size_t(n) : room - 1);
  // One line each, whatever the text held (the fatal messages have line breaks).
  for (size_t i = prefix; i < prefix + length; ++i)
    if (text[i] == '\n' || text[i] == '\r') text[i] = ' ';
  text[prefix + length] = '\n';
  text[prefix + length + 1] = '\0';
  OutputDebugStringA(text);
}

void FeatureNotBuilt(const char* feature) {
  if (!TraceOn() || Reported(feature)) return;
  Trace("%s%s", trace::kNotBuilt, feature);
}
