#pragma once
// Splitting text into lines and measuring them the way GDI's DrawText does for the flags the
// font honours. No platform header: it works on bytes and a table of advances.
#include <cstddef>

struct TextLine {
  size_t start = 0;   // first byte of the line in the text
  size_t length = 0;  // bytes in the line, without its line break
  int width = 0;      // sum of the advances
};

// The line that starts at *pos; *pos moves past it and its line break (CR, LF or CR LF).
// With singleLine the whole rest is one line and breaks are characters like any other.
// Returns false when no text is left.
bool NextTextLine(const unsigned char* text, size_t length, bool singleLine,
                  const int* advances, size_t* pos, TextLine* line);

struct TextExtent {
  int lines = 0;
  int width = 0;  // of the widest line
};

TextExtent MeasureText(const unsigned char* text, size_t length, bool singleLine,
                       const int* advances);
