#pragma once
// The watch's record, shared by its Direct3D 8 and Direct3D 9 halves (which may not see each
// other's runtime headers).
#include <cstdint>
#include <vector>

namespace devicewatch {

extern int created, destroyed, presents;
extern bool refusing;
extern std::vector<uint32_t> frame;
extern uint32_t frameWidth;

}  // namespace devicewatch
