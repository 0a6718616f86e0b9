#pragma once
// The names scripts and marker files give for resource files below a fixed folder of the
// game ("Data Files\Textures\" and its siblings). Pure code: no platform header.
#include <cstddef>

constexpr size_t kMaxResourceNameLength = 63;

// False for a name that could leave its folder or overflow a slot: a leading separator or
// dot, a drive or stream colon, ".." anywhere, 64 characters or more. The empty name is valid.
bool ValidResourceName(const char* name);
