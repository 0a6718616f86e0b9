#pragma once
// The platform's D3DX 9 (d3dx9_28.dll, loaded at run time) as a second opinion on the same
// files. Its functions share names with ours, so this interface mentions no Direct3D type.
#include <cstdint>
#include <string>
#include <vector>

namespace dx9ref {

struct Loaded {
  uint32_t width = 0, height = 0;
  uint32_t fileFormat = 0;  // the D3DXIMAGE_FILEFORMAT it recognised
  uint32_t format = 0;      // the pixel format it reports for the file
  std::vector<uint32_t> argb;
};

// False when the library, its device or the function is unavailable.
bool Available();
// D3DXLoadSurfaceFromFileInMemory into an A8R8G8B8 surface of the file's size, no filter.
bool Load(const std::vector<uint8_t>& file, Loaded& out);
// D3DXSaveSurfaceToFile of an A8R8G8B8 surface holding the pixels.
bool Save(const std::string& path, uint32_t fileFormat, uint32_t width, uint32_t height,
          const std::vector<uint32_t>& argb);

// D3DXLoadSurfaceFromMemory of A8R8G8B8 pixels into a surface of the given format and the
// same size, no filter; the surface's bytes (bytesPerPixel each), tightly packed.
bool Convert(const std::vector<uint32_t>& argb, uint32_t width, uint32_t height, uint32_t format,
             uint32_t bytesPerPixel, std::vector<uint8_t>& out);

// A timed run for the benchmark: `repeat` loads of the file into a system-memory surface
// of the given format and size; returns the seconds taken, or a negative value on failure.
double TimeLoads(const std::vector<uint8_t>& file, uint32_t format, uint32_t width, uint32_t height, int repeat);

// A timed run for the benchmark: `repeat` textures made from the file with the defaults
// (sizes, levels and format from the file) in the given pool (0 default, 1 managed),
// each released at once; returns the seconds taken, or a negative value on failure.
double TimeTextureLoads(const std::vector<uint8_t>& file, uint32_t pool, int repeat);

}  // namespace dx9ref
