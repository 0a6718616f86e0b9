/*
 * Stops the game at start-up unless its executable carries one of two accepted version numbers.
 */
#include <vector>

#include "core_messages.h"
#include "core_state.h"

void CheckGameVersion() {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA("Duskvale.exe", &handle);
  if (size == 0) ShowFatalError(msg::kNoVersionNumber);
  std::vector<char> block(size);
  VS_FIXEDFILEINFO* info = nullptr;
  UINT infoSize = 0;
  if (!GetFileVersionInfoA("Duskvale.exe", 0, size, block.data()) ||
      !VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&info), &infoSize) || !info) {
    ShowFatalError(msg::kNoVersionNumber);
  }
  // This is the low half of the version, third number times 65536 plus the fourth: 1820 stands for
  // 0.1820.
  DWORD build = info->dwFileVersionLS;
  if (build != 1820 && build != 1875) ShowFatalError(msg::kUnsupportedVersion);
}
