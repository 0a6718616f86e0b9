#pragma once
// DV_PRINTF_FORMAT(f, a) marks a printf-like function, so that the compiler checks every
// call's arguments against its format: f is the format's parameter, a the first of the
// values (on a member function `this` counts as parameter 1). mingw's C++ stdio formats as
// the GNU C library does, and says so in __MINGW_PRINTF_FORMAT.
#include <cstdio>

#if defined(__MINGW_PRINTF_FORMAT)
#define DV_PRINTF_FORMAT(f, a) __attribute__((format(__MINGW_PRINTF_FORMAT, f, a)))
#else
#define DV_PRINTF_FORMAT(f, a) __attribute__((format(printf, f, a)))
#endif
