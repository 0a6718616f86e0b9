#pragma once
// Where the machine's own messages go. The program points it at its log file; the host
// build leaves it silent unless a test collects the lines.
#include <string>

#include "common/printf_format.h"

using MachineLogSink = void (*)(const std::string& text);
void SetMachineLogSink(MachineLogSink sink);
void MachineLog(const char* format, ...) DV_PRINTF_FORMAT(1, 2);
