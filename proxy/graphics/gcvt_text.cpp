/*
 * Prints a number with "%g" and gives whole numbers a trailing decimal point.
 */
#include "graphics/gcvt_text.h"

#include <cstdio>
#include <cstring>

void GcvtText(double value, int digits, char* out, size_t size) {
  if (size == 0) return;
  int n = std::snprintf(out, size, "%.*g", digits, value);
  // A failed, cut or exactly full buffer has no room for the point.
  if (n < 0 || static_cast<size_t>(n) + 1 >= size) return;
  // The letters i and n keep "inf" and "nan" from getting a point.
  if (!std::strpbrk(out, ".eEin")) std::strcat(out, ".");
}
