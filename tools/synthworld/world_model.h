#pragma once
// The synthetic world: a coast with the sea to the west, hills inland, a valley running
// north through them, and six kinds of ground. Every height and colour is a function of
// the world position, so the distant-land files and the game double's own landscape show
// the same world. Pure code. Game units, z up; cells are 8192 units.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synthworld {

constexpr float kCellUnits = 8192.0f;
constexpr float kSeaLevel = -20.0f;  // the sea is flat at this height

enum Ground { kWater, kSand, kGrass, kForest, kRock, kSnow, kGroundKinds };

// Height of the land and the sea floor.
float LandHeight(float x, float y);
// What is shown: the land, or the sea where the land lies below it.
inline float Height(float x, float y) {
  const float h = LandHeight(x, y);
  return h > kSeaLevel ? h : kSeaLevel;
}
// How much of each ground covers the place; the shares add up to 1.
struct GroundMix {
  float weight[kGroundKinds];
};
// From the land height there and its slope (rise over run); callers that walk a grid of
// heights pass their own.
GroundMix MixFrom(float x, float y, float landHeight, float slope);
// The slope from the land heights `step` units to each side.
float Slope(float east, float west, float north, float south, float step);
constexpr float kSlopeStep = 128.0f;
GroundMix Mix(float x, float y);

// Land heights on an n x n grid of points `step` apart from (x0, y0) (i along x, j along
// y), with a border of one point for the slopes at its edge.
class LandGrid {
 public:
  LandGrid(float x0, float y0, float step, int n);
  float Land(int i, int j) const { return land_[size_t(j + 1) * (n_ + 2) + size_t(i + 1)]; }
  float Shown(int i, int j) const { return Land(i, j) > kSeaLevel ? Land(i, j) : kSeaLevel; }
  // The mix there; the grid's step must be kSlopeStep for it to match Mix.
  GroundMix MixAt(int i, int j) const;

 private:
  float x0_, y0_, step_;
  int n_;
  std::vector<float> land_;
};

// The ground textures: 64 x 64 texels, repeating, 0xRRGGBB.
constexpr uint32_t kGroundTextureSize = 64;
uint32_t GroundTexel(Ground ground, uint32_t u, uint32_t v);
// A ground texture repeats every this many game units.
constexpr float kGroundRepeat = 512.0f;
// The ground's colour at a world position: the mix of the textures there.
uint32_t GroundColour(float x, float y);
// The same seen from afar: the mix of each texture's mean colour.
uint32_t DistantGroundColour(float x, float y);
// The ground of cell (x, y) as a size x size picture (0xRRGGBB, top row first, the top
// being the cell's largest y), for drawing the cell up close.
std::vector<uint32_t> CellImage(int x, int y, uint32_t size);

}  // namespace synthworld
