#pragma once
// The extender's log file, "SkrelExtender.log" in the current directory: created anew at
// start, readable by others while the program runs, flushed after every message. Only
// failures of the log itself go to the console.
#include "common/printf_format.h"

class LOG {
 public:
  static bool open();
  // printf-style; writes exactly the formatted text (at most 1023 characters).
  static int log(const char* format, ...) DV_PRINTF_FORMAT(1, 2);
  static void close();
};
