/*
 * Samples the world model on a 65 x 65 grid per cell and writes the vertices as raw structs,
 * without a header. The default cell takes the same path with a constant height.
 */
#include "cell_files.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "world_model.h"

namespace synthworld {
namespace {

// The field order is the file layout: eight floats, 32 bytes a vertex.
struct Vertex {
  float x, y, z, nx, ny, nz, u, v;
};

bool WriteFile(const std::string& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closes the file even after a short write, and counts a failed close as failure.
  return std::fclose(f) == 0 && ok;
}

std::string Mesh(int x, int y, bool flatSea) {
  std::string bytes;
  const float step = kCellUnits / 64;
  const LandGrid grid(x * kCellUnits, y * kCellUnits, step, 65);
  auto height = [&](int i, int j) { return flatSea ? kSeaLevel : grid.Shown(i, j); };
  for (int row = 0; row < 65; ++row) {
    for (int col = 0; col < 65; ++col) {
      const int i = col, j = 64 - row;
      // Central differences, so heights are asked for one step outside the cell, at -1 and 65.
      const float dx = (height(i + 1, j) - height(i - 1, j)) / (2 * step);
      const float dy = (height(i, j + 1) - height(i, j - 1)) / (2 * step);
      const float length = std::sqrt(dx * dx + dy * dy + 1);
      // Slopes 0.75 and 0 give length 1.25 and normal (-0.6, 0, 0.8).
      const Vertex v{i * step, j * step, height(i, j), -dx / length, -dy / length, 1 / length, col / 64.0f,
                     row / 64.0f};
      bytes.append(reinterpret_cast<const char*>(&v), sizeof(v));
    }
  }
  return bytes;
}

}  // namespace

std::string CellMeshPath(int x, int y) {
  return "data files\\distantland\\__" + std::to_string(x) + "_" + std::to_string(y);
}
std::string CellTexturePath(int x, int y) { return CellMeshPath(x, y) + ".dds"; }

std::string CellMeshBytes(int x, int y) { return Mesh(x, y, false); }

bool WriteCellMeshes(int cells) {
  if (!WriteFile(kDefaultMeshPath, Mesh(0, 0, true))) return false;
  // For cells = 4 this runs from -2 to 1.
  for (int y = -cells / 2; y < cells / 2; ++y) {
    for (int x = -cells / 2; x < cells / 2; ++x) {
      if (!WriteFile(CellMeshPath(x, y), CellMeshBytes(x, y))) return false;
    }
  }
  return true;
}

}  // namespace synthworld
