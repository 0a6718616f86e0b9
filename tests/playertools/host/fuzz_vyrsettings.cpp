// Fuzz target: any text through the settings parser, or (first byte 0 to 3) any bytes as one
// settings file through its text form; what parses must come back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0 && data[0] < 4) {
    const vyrsettings::FileInfo& f = vyrsettings::Files()[data[0]];
    vyrsettings::CompletedFile file = vyrsettings::Complete(f.kind, std::vector<uint8_t>(data + 1, data + size));
    if (!file.ok) return 0;
    vyrsettings::FromTextResult back = vyrsettings::FromText(vyrsettings::ToText(f.kind, file.bytes));
    if (!back.ok || back.bytes != file.bytes) std::abort();
    return 0;
  }
  vyrsettings::FromTextResult r = vyrsettings::FromText(std::string(reinterpret_cast<const char*>(data), size));
  if (r.ok) {
    vyrsettings::FromTextResult again = vyrsettings::FromText(vyrsettings::ToText(r.kind, r.bytes));
    if (!again.ok || again.bytes != r.bytes) std::abort();
  }
  return 0;
}
