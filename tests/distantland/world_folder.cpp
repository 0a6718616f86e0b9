/*
 * Builds the distant-land files as bytes in memory, then writes each file in one call.
 * MakeWorldFolder creates the directories first, copies the shader, and has the mesh and texture
 * writers produce the world, the default cell and the cells within the radius. The writers share
 * no state: Put32 and Append extend a buffer local to the writer, so the order of those calls is
 * the file's layout.
 */
#include "world_folder.h"

#include <cstring>
#include <vector>

#include "distantland/cell_grid.h"
#include "distantland/distant_mesh_format.h"
#include "test_support/files.h"

namespace dltest {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Copies the object's memory as it stands, so T must be trivially copyable, and any padding would
// land in the file.
template <class T>
void Append(std::vector<uint8_t>& out, const T& value) {
  const auto* b = reinterpret_cast<const uint8_t*>(&value);
  out.insert(out.end(), b, b + sizeof(T));
}

}  // namespace

void WriteColourDds(const std::string& path, uint32_t argb, uint32_t size) {
  std::vector<uint8_t> f;
  Put32(f, 0x20534444);  // "DDS "
  Put32(f, 124);
  Put32(f, 0x100F);  // caps, height, width, pitch, pixel format
  Put32(f, size);
  Put32(f, size);
  Put32(f, size * 4);
  Put32(f, 0);
  Put32(f, 1);
  for (int i = 0; i < 11; ++i) Put32(f, 0);
  Put32(f, 32);
  Put32(f, 0x41);  // RGB with alpha
  Put32(f, 0);
  Put32(f, 32);
  Put32(f, 0x00FF0000);
  Put32(f, 0x0000FF00);
  Put32(f, 0x000000FF);
  Put32(f, 0xFF000000);
  Put32(f, 0x1000);  // texture
  for (int i = 0; i < 4; ++i) Put32(f, 0);
  for (uint32_t i = 0; i < size * size; ++i) Put32(f, argb);
  dvtest::WriteBytes(path, f);
}

// Vertices only, with no counts or indices ahead of or after them.
void WriteFlatCellMesh(const std::string& path, float z) {
  std::vector<uint8_t> f;
  for (uint32_t row = 0; row < kCellSide; ++row) {
    for (uint32_t col = 0; col < kCellSide; ++col) {
      const float u = col / 64.0f, v = row / 64.0f;
      Append(f, DistantVertex{u * kCellUnits, (1 - v) * kCellUnits, z, 0, 0, 1, u, v});
    }
  }
  dvtest::WriteBytes(path, f);
}

void WriteFlatWorldMesh(const std::string& path, uint32_t n, float origin, float spacing, float z) {
  std::vector<uint8_t> f;
  const uint32_t vertices = n * n, triangles = 2 * (n - 1) * (n - 1);
  Put32(f, vertices);
  Put32(f, triangles);
  for (uint32_t i = 0; i < n; ++i) {  // rows from the largest y down
    for (uint32_t j = 0; j < n; ++j) {
      // Needs n of at least 2: a single vertex would make this 0 / 0.
      const float u = j / float(n - 1), v = i / float(n - 1);
      Append(f, DistantVertex{origin + spacing * j, origin + spacing * (n - 1 - i), z, 0, 0, 1, u, v});
    }
  }
  // The reader derives the index width from the two counts, so the file must follow the same rule.
  // With n = 33, 1089 vertices and 2048 triangles give 16-bit indices.
  const bool wide = WideIndices(vertices, triangles);
  for (uint32_t r = 0; r + 1 < n; ++r) {
    for (uint32_t c = 0; c + 1 < n; ++c) {
      // The square's corner with the smallest x and largest y. For n = 33, r = 1, c = 2, k is 35
      // and the triangles are 35, 68, 36 and 36, 68, 69.
      const uint32_t k = r * n + c;
      for (uint32_t index : {k, k + n, k + 1, k + 1, k + n, k + n + 1}) {
        if (wide) {
          Put32(f, index);
        } else {
          f.push_back(uint8_t(index));
          f.push_back(uint8_t(index >> 8));
        }
      }
    }
  }
  dvtest::WriteBytes(path, f);
}

// Coordinates from -8 to 7 fit their channels; 8 would carry into the next one. Cell (1, -2) gives
// 0xFFC09060.
uint32_t CellColour(int x, int y) { return 0xFFC00000u | (uint32_t((x + 8) * 16) << 8) | uint32_t((y + 8) * 16); }

void MakeWorldFolder(const std::string& dir, const WorldFolderOptions& o) {
  const std::string shaders = dir + "\\Data files\\shaders\\distantland";
  const std::string land = dir + "\\Data files\\distantland";
  dvtest::MakeDirs(shaders);
  dvtest::MakeDirs(land);
  dvtest::CopyTo(DV_SHIPPED_DATA "\\shaders\\distantland\\InGame.fx", shaders + "\\InGame.fx");
  WriteFlatWorldMesh(land + "\\world", 33, -16 * kCellUnits, kCellUnits, -50);
  WriteColourDds(land + "\\world.dds", o.worldColour);
  WriteFlatCellMesh(land + "\\default", 0);
  WriteColourDds(land + "\\default.dds", o.defaultColour);
  for (int y = -o.cellRadius; y <= o.cellRadius; ++y) {
    for (int x = -o.cellRadius; x <= o.cellRadius; ++x) {
      // The default of -99 matches no cell while the radius stays below 99.
      if (x == o.missingX && y == o.missingY) continue;
      const std::string name = land + "\\__" + std::to_string(x) + "_" + std::to_string(y);
      WriteFlatCellMesh(name, 0);
      if (x != o.noTextureX || y != o.noTextureY) WriteColourDds(name + ".dds", CellColour(x, y));
    }
  }
}

}  // namespace dltest
