#pragma once
// A game folder's distant-land files made for the in-process tests and benchmarks: flat
// meshes and single-colour textures, so a picture tells which piece was drawn where.
#include <windows.h>

#include <cstdint>
#include <string>

namespace dltest {

// A square DDS of one colour (A8R8G8B8, one level).
void WriteColourDds(const std::string& path, uint32_t argb, uint32_t size = 4);
// A 65 x 65 cell mesh at height z with upward normals; rows run from the cell's top edge.
void WriteFlatCellMesh(const std::string& path, float z);
// An n x n world mesh from (origin, origin) with the given spacing, at height z.
void WriteFlatWorldMesh(const std::string& path, uint32_t n, float origin, float spacing, float z);

struct WorldFolderOptions {
  int cellRadius = 3;          // cells -r..r along x and y have files
  uint32_t defaultColour = 0xFF0000FF;
  uint32_t worldColour = 0xFF00FF00;
  int missingX = -99, missingY = -99;          // this cell has no files at all
  int noTextureX = -99, noTextureY = -99;      // this cell has a mesh but no texture
};
// The colour of cell (x, y)'s texture: red, with x and y in the other channels.
uint32_t CellColour(int x, int y);

// Makes dir\Data files\... with the shipped InGame.fx, the world mesh (flat at -50 over
// cells -16..16), the default cell and the cells of the options.
void MakeWorldFolder(const std::string& dir, const WorldFolderOptions& options = WorldFolderOptions{});

}  // namespace dltest
