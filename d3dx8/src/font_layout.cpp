/*
 * Splits text at CR, LF or CR LF and sums advances per line; MeasureText runs NextTextLine to the
 * end for the line count and widest width.
 */
#include "font_layout.h"

bool NextTextLine(const unsigned char* text, size_t length, bool singleLine,
                  const int* advances, size_t* pos, TextLine* line) {
  size_t i = *pos;
  if (i >= length) return false;
  line->start = i;
  line->width = 0;
  while (i < length && (singleLine || (text[i] != '\r' && text[i] != '\n'))) {
    line->width += advances[text[i]];
    ++i;
  }
  line->length = i - line->start;
  // The break is consumed with its line, so "a\n" is one line, while "a\n\nb" is three with an
  // empty middle one.
  if (i < length) {  // stopped at a line break
    bool crlf = text[i] == '\r' && i + 1 < length && text[i + 1] == '\n';
    i += crlf ? 2 : 1;
  }
  *pos = i;
  return true;
}

TextExtent MeasureText(const unsigned char* text, size_t length, bool singleLine,
                       const int* advances) {
  TextExtent extent;
  size_t pos = 0;
  TextLine line;
  if (length == 0) extent.lines = 1;  // an empty line, as GDI measures a single one
  while (NextTextLine(text, length, singleLine, advances, &pos, &line)) {
    ++extent.lines;
    if (line.width > extent.width) extent.width = line.width;
  }
  return extent;
}
