/*
 * Builds the 256-key format on the first call, with key i reported at byte i, and returns the same
 * record afterwards.
 */
#include "input/keyboard_format.h"

const DIDATAFORMAT& KeyboardDataFormat() {
  static DIOBJECTDATAFORMAT keys[256];
  static DIDATAFORMAT format;
  if (format.dwSize == 0) {
    for (DWORD i = 0; i < 256; ++i) {
      keys[i] = DIOBJECTDATAFORMAT{&kGuidKey, i, DIDFT_BUTTON | DIDFT_OPTIONAL | DIDFT_MAKEINSTANCE(i), 0};
    }
    format = DIDATAFORMAT{sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, 256, 256, keys};
  }
  return format;
}
