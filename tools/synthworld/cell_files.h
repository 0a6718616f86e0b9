#pragma once
// The per-cell mesh files and the default cell of the synthetic world: what the settings
// program takes from the game's own landscape, made here from the world model.
#include <string>

namespace synthworld {

constexpr const char* kDefaultMeshPath = "data files\\distantland\\default";
constexpr const char* kDefaultTexturePath = "data files\\distantland\\default.dds";
std::string CellMeshPath(int x, int y);
std::string CellTexturePath(int x, int y);

// The 65 x 65 vertex mesh of cell (x, y), rows from the cell's top edge (largest y).
std::string CellMeshBytes(int x, int y);
// Writes the meshes of cells -cells/2 .. cells/2 - 1 and the default (flat sea) cell.
bool WriteCellMeshes(int cells);

}  // namespace synthworld
