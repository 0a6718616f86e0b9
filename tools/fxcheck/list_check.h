#pragma once
// The shader list as the chain reads it: the effect names in order, and what the game does
// with a list that is not as it should be. Pure code.
#include <cstdint>
#include <string>
#include <vector>

namespace fxcheck {

struct ListReport {
  std::vector<std::string> effects;  // the names the chain tries, in order (it keeps the first 32 that load)
  std::string unfinished;            // a last name without its zero byte, never loaded
  std::string fatal;                 // the game stops with this message
};

ListReport CheckShaderList(const std::vector<uint8_t>& bytes);

}  // namespace fxcheck
