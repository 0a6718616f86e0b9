#pragma once
// Files in and out, and the image information of a decoded file.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "d3dx8tex.h"
#include "d3dx8pure/image_file.h"

namespace d3dx8glue {

bool ReadFileBytes(LPCSTR path, std::vector<uint8_t>& out);
bool WriteFileBytes(LPCSTR path, const std::vector<uint8_t>& bytes);
void FillImageInfo(const d3dx8pure::DecodedFile& file, D3DXIMAGE_INFO* info);

// Unset filters take the library's defaults: triangle with dithering for images, box for
// mip levels.
DWORD ImageFilterOrDefault(DWORD filter);
DWORD MipFilterOrDefault(DWORD filter);

}  // namespace d3dx8glue
