#pragma once
// Whole-file reads for the *FromFile entry points.
#include <string>

namespace d3dx8 {
bool ReadWholeFile(const char* path, std::string& out);
}
