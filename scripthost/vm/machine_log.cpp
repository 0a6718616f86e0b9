/*
 * Formats a message, cut to 511 characters, and passes it to the registered sink, or drops it
 * without one.
 */
#include "vm/machine_log.h"

#include <cstdarg>
#include <cstdio>

namespace {
MachineLogSink sink = nullptr;
}

void SetMachineLogSink(MachineLogSink s) { sink = s; }

void MachineLog(const char* format, ...) {
  if (!sink) return;
  char text[512];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(text, sizeof(text), format, ap);
  va_end(ap);
  sink(text);
}
