// Fuzz target: any text through the settings parser, and any bytes through the text form of
// each settings file; what parses must come back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "settings_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  vyrsettings::FromTextResult r = vyrsettings::FromText(text);
  if (r.ok) {
    vyrsettings::FromTextResult again = vyrsettings::FromText(vyrsettings::ToText(r.kind, r.bytes));
    if (!again.ok || again.bytes != r.bytes) std::abort();
  }
  for (const vyrsettings::FileInfo& f : vyrsettings::Files()) {
    vyrsettings::CompletedFile file = vyrsettings::Complete(f.kind, std::vector<uint8_t>(data, data + size));
    if (!file.ok) continue;
    vyrsettings::FromTextResult back = vyrsettings::FromText(vyrsettings::ToText(f.kind, file.bytes));
    if (!back.ok || back.bytes != file.bytes) std::abort();
  }
  return 0;
}
