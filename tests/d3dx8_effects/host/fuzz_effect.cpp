// libFuzzer target: any bytes through the effect compiler.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "d3dx8pure/effect_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  d3dx8pure::EffectParseResult r = d3dx8pure::ParseEffect(text, "f.fx");
  if (!r.ok && r.error.rfind("f.fx(", 0) != 0) std::abort();
  if (r.ok) {
    // Every reference a pass holds points into the description.
    for (const auto& t : r.effect.techniques)
      for (const auto& p : t.passes)
        for (const auto& a : p.states)
          if (a.param >= int(r.effect.parameters.size()) ||
              a.shader >= int(r.effect.shaders.size()))
            std::abort();
  }
  return 0;
}
