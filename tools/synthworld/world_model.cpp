/*
 * Computes the world's heights, ground shares and colours from the position alone, using hashed
 * lattice noise, so equal arguments give equal results in whatever order the calls come.
 * LandHeight feeds the slope, height and slope together feed MixFrom, and the colour functions
 * weigh texture colours by the resulting shares. LandGrid gives the same shares for a whole grid
 * while computing each height once. The one thing kept between calls is the table of mean colours
 * in DistantGroundColour. A changed seed or constant here alters the world, and files generated
 * before the change no longer match it.
 */
#include "world_model.h"

#include <algorithm>
#include <cmath>

namespace synthworld {
namespace {

// An S-curve from 0 at edge0 to 1 at edge1, flat at both ends and clamped outside; the edges must
// differ. Smooth(0, 1, 0.25) is 0.0625 * 2.5 = 0.156.
float Smooth(float edge0, float edge1, float v) {
  const float t = std::min(std::max((v - edge0) / (edge1 - edge0), 0.0f), 1.0f);
  return t * t * (3 - 2 * t);
}

// Works in unsigned numbers throughout, so negative coordinates and overflowing products wrap in a
// defined way and give the same bits everywhere.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  return h;
}

float Lattice(int32_t x, int32_t y, uint32_t seed) { return (Hash(x, y, seed) & 0xFFFF) / 65535.0f; }

// Smooth value noise in 0..1 with features `scale` units apart.
float Noise(float x, float y, float scale, uint32_t seed) {
  // Floor, not a cast, picks the lattice square, so the noise runs on unbroken through 0: x =
  // -1500 at scale 6000 gives -0.25, square -1 and a fraction of 0.75. A cast would give square 0
  // and a negative fraction.
  const float fx = x / scale, fy = y / scale;
  const float x0 = std::floor(fx), y0 = std::floor(fy);
  const int32_t ix = int32_t(x0), iy = int32_t(y0);
  const float tx = Smooth(0, 1, fx - x0), ty = Smooth(0, 1, fy - y0);
  const float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  const float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Adds four layers of noise, each with half the scale and half the strength of the one before. The
// strengths add up to 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375, and dividing by that brings the result
// back to 0..1. It uses the seeds seed to seed + 3, so callers that want unrelated patterns must
// keep their seeds at least 4 apart.
float Fractal(float x, float y, float scale, uint32_t seed) {
  float sum = 0, amplitude = 0.5f;
  for (int octave = 0; octave < 4; ++octave) {
    sum += amplitude * Noise(x, y, scale, seed + octave);
    scale *= 0.5f;
    amplitude *= 0.5f;
  }
  return sum / 0.9375f;
}

// A bell-shaped rise: `height` is reached at the centre, and at `radius` from it about 37 percent
// (1/e) is left. It has no hard edge, so overlapping hills simply add up.
struct Hill {
  float x, y, height, radius;
};
constexpr Hill kHills[] = {
    // Hills along the coast and in the middle.
    {-30000, 30000, 3500, 14000},  {-35000, -45000, 3000, 12000}, {-10000, -70000, 5000, 20000},
    {5000, 50000, 6000, 22000},    {0, -10000, 4000, 18000},      {-15000, 90000, 4500, 20000},
    // The range east of the valley.
    {72000, -40000, 8000, 22000},  {85000, 10000, 9500, 20000},   {78000, 55000, 7500, 24000},
    {95000, 85000, 7000, 26000},   {62000, 95000, 5000, 18000},   {100000, -85000, 7500, 26000},
};

// Where the coast runs: the sea lies west of this x.
float CoastX(float y) { return -55000 + 14000 * std::sin(y / 38000) + 6000 * std::sin(y / 9000 + 1); }
// The valley's floor line, meandering north.
float ValleyX(float y) { return 35000 + 14000 * std::sin(y / 27000 + 0.5f); }

}  // namespace

float LandHeight(float x, float y) {
  // Distance east of the coast line, shifted by up to 2000 units either way so that the shore is
  // ragged.
  const float inland = x - CoastX(y) + 4000 * (Noise(x, y, 6000, 7) - 0.5f);
  const float land = Smooth(-6000, 14000, inland);
  float hills = 0;
  for (const Hill& h : kHills) {
    const float dx = x - h.x, dy = y - h.y;
    hills += h.height * std::exp(-(dx * dx + dy * dy) / (h.radius * h.radius));
  }
  hills += 2500 * Fractal(x, y, 24000, 11) + 600 * (Fractal(x, y, 3000, 23) - 0.5f);
  // Ridges and gullies in the range.
  const float ridge = 1 - std::fabs(2 * Fractal(x, y, 14000, 17) - 1);
  // The ridge value is 1 where the noise is 0.5 and falls to 0 at both ends; squaring narrows the
  // crests, as 0.5 leaves only 0.25. The ridges start at x = 50000 and have full height from 75000
  // on.
  hills += Smooth(50000, 75000, x) * 3500 * ridge * ridge;
  // The sea floor lies at -1200 where land is 0. Where land is 1 the ground is at 300 plus the
  // hills.
  float height = -1200 + land * (1500 + hills);
  // The valley floor stays low, with a river bed a little below its meadows.
  const float across = (x - ValleyX(y)) / 11000;
  // Multiplied by land so that the valley does not lift the sea floor towards 250 where it nears
  // the coast.
  const float valley = std::exp(-across * across) * land;
  // Pulls the height up to 92 percent of the way to 250: on the floor line a height of 3000
  // becomes 3000 - 2750 * 0.92 = 470.
  height += (250 - height) * valley * 0.92f;
  return height;
}

// The two heights of a pair are 2 * step apart, hence the divisor: a rise of 128 between points
// 128 units to each side is a slope of 0.5.
float Slope(float east, float west, float north, float south, float step) {
  const float gx = (east - west) / (2 * step), gy = (north - south) / (2 * step);
  return std::sqrt(gx * gx + gy * gy);
}

GroundMix Mix(float x, float y) {
  const float s = kSlopeStep;
  return MixFrom(x, y, LandHeight(x, y),
                 Slope(LandHeight(x + s, y), LandHeight(x - s, y), LandHeight(x, y + s), LandHeight(x, y - s), s));
}

// Valid indices for Land run from -1 to n and for MixAt from 0 to n - 1, because MixAt reads a
// neighbour on each side. Nothing checks them. The + 1 in the index moves the border point -1 to
// element 0.
LandGrid::LandGrid(float x0, float y0, float step, int n) : x0_(x0), y0_(y0), step_(step), n_(n) {
  land_.resize(size_t(n + 2) * size_t(n + 2));
  for (int j = -1; j <= n; ++j) {
    for (int i = -1; i <= n; ++i) land_[size_t(j + 1) * (n + 2) + size_t(i + 1)] = LandHeight(x0 + i * step, y0 + j * step);
  }
}

GroundMix LandGrid::MixAt(int i, int j) const {
  return MixFrom(x0_ + i * step_, y0_ + j * step_, Land(i, j),
                 Slope(Land(i + 1, j), Land(i - 1, j), Land(i, j + 1), Land(i, j - 1), step_));
}

// Hands out the place in turns, each ground taking its part of what the earlier ones left, which
// is why the shares add up to 1. With no water or sand, snow 0.5, rocky 0.4 and woods 0.5 give
// snow 0.5, rock 0.2, forest 0.15 and grass 0.15.
GroundMix MixFrom(float x, float y, float h, float slope) {
  const float jitter = 300 * (Noise(x, y, 1500, 31) - 0.5f);
  GroundMix m{};
  // Full water up to a height of -80 and none from -10 on, so the change straddles the sea level
  // of -20.
  const float water = 1 - Smooth(kSeaLevel - 60, kSeaLevel + 10, h);
  const float sand = (1 - water) * (1 - Smooth(120, 380, h + jitter));
  const float snow = Smooth(10500, 11800, h + 3 * jitter);
  const float rocky = Smooth(0.35f, 0.6f, slope + 0.15f * (Noise(x, y, 2500, 41) - 0.5f)) +
                      Smooth(6000, 8500, h + jitter) * 0.8f;
  float rest = 1 - water - sand;
  m.weight[kWater] = water;
  m.weight[kSand] = sand;
  m.weight[kSnow] = rest * snow;
  rest -= m.weight[kSnow];
  // Steepness and altitude together can reach 1.8; without the limit of 1 the rock would take more
  // than is left and make the forest and grass negative.
  m.weight[kRock] = rest * std::min(rocky, 1.0f);
  rest -= m.weight[kRock];
  // Woods in patches on the lower hills, thinning out towards the valley floor and the tops.
  const float woods = Smooth(0.55f, 0.7f, Noise(x, y, 9000, 53) + 0.15f * (Noise(x, y, 2000, 59) - 0.5f)) *
                      Smooth(350, 800, h) * (1 - Smooth(3800, 5200, h + jitter));
  m.weight[kForest] = rest * woods;
  m.weight[kGrass] = rest - m.weight[kForest];
  return m;
}

uint32_t GroundTexel(Ground ground, uint32_t u, uint32_t v) {
  const float fu = float(u % kGroundTextureSize), fv = float(v % kGroundTextureSize);
  // Tiling noise: sampled on a torus of the texture's size.
  auto tile = [&](float scale, uint32_t seed) {
    const float n = kGroundTextureSize;
    // Blends the noise with copies shifted by one texture size, so that opposite edges meet. At u
    // = 0 only the unshifted noise counts; at u = 63 the weight is 63/64 on the copy at -1, the
    // direct neighbour of 0.
    const float a = Noise(fu, fv, scale, seed), b = Noise(fu - n, fv, scale, seed);
    const float c = Noise(fu, fv - n, scale, seed), d = Noise(fu - n, fv - n, scale, seed);
    const float s = fu / n, t = fv / n;
    return (a * (1 - s) + b * s) * (1 - t) + (c * (1 - s) + d * s) * t;
  };
  // Adding the ground to the seed gives each kind its own pattern.
  const float coarse = tile(16, 100 + ground), fine = tile(4, 200 + ground);
  float r, g, b;
  switch (ground) {
    case kWater:
      r = 40 + 20 * coarse, g = 80 + 30 * coarse, b = 130 + 40 * fine;
      break;
    case kSand:
      r = 190 + 30 * fine, g = 170 + 25 * fine, b = 120 + 20 * coarse;
      break;
    case kGrass:
      r = 80 + 45 * coarse, g = 110 + 40 * fine, b = 50 + 20 * coarse;
      break;
    case kForest:
      r = 25 + 25 * coarse * fine, g = 60 + 40 * coarse, b = 25 + 15 * fine;
      break;
    case kRock:
      r = g = b = 95 + 60 * coarse + 30 * fine;
      r += 8;
      break;
    default:
      r = g = 225 + 25 * fine, b = 240 + 15 * fine;
      break;
  }
  // Drops the fraction, whereas Pack rounds to the nearest value.
  auto byte = [](float c) { return uint32_t(std::min(std::max(c, 0.0f), 255.0f)); };
  return byte(r) << 16 | byte(g) << 8 | byte(b);
}

namespace {

// The average colour of each texture over its 64 * 64 = 4096 texels, as unrounded floats so that
// mixing them adds no rounding error of its own.
struct MeanColours {
  float rgb[kGroundKinds][3];
  MeanColours() {
    for (int k = 0; k < kGroundKinds; ++k) {
      double sum[3] = {0, 0, 0};
      for (uint32_t v = 0; v < kGroundTextureSize; ++v) {
        for (uint32_t u = 0; u < kGroundTextureSize; ++u) {
          const uint32_t c = GroundTexel(Ground(k), u, v);
          sum[0] += c >> 16 & 0xFF, sum[1] += c >> 8 & 0xFF, sum[2] += c & 0xFF;
        }
      }
      for (int i = 0; i < 3; ++i) rgb[k][i] = float(sum[i] / (kGroundTextureSize * kGroundTextureSize));
    }
  }
};

uint32_t Pack(const float rgb[3]) {
  auto byte = [](float c) { return uint32_t(std::min(std::max(c + 0.5f, 0.0f), 255.0f)); };
  return byte(rgb[0]) << 16 | byte(rgb[1]) << 8 | byte(rgb[2]);
}

}  // namespace

uint32_t DistantGroundColour(float x, float y) {
  // Built on the first call and shared by the later ones, since averaging all the textures for
  // each position would be far too slow.
  static const MeanColours means;
  const GroundMix m = Mix(x, y);
  float rgb[3] = {0, 0, 0};
  for (int k = 0; k < kGroundKinds; ++k) {
    for (int i = 0; i < 3; ++i) rgb[i] += m.weight[k] * means.rgb[k][i];
  }
  return Pack(rgb);
}

namespace {

// The ground textures averaged down so that one texel covers `factor` of the originals.
struct ShrunkGround {
  uint32_t factor = 0, size = 0;
  std::vector<float> rgb[kGroundKinds];
  // The factor must divide 64 evenly, or the last texels would index past the end of the row or
  // the array. Factor 8 leaves 8 x 8 texels, each the mean of 64.
  explicit ShrunkGround(uint32_t f) : factor(f), size(kGroundTextureSize / f) {
    for (int k = 0; k < kGroundKinds; ++k) {
      rgb[k].assign(size_t(size) * size * 3, 0.0f);
      for (uint32_t v = 0; v < kGroundTextureSize; ++v) {
        for (uint32_t u = 0; u < kGroundTextureSize; ++u) {
          const uint32_t c = GroundTexel(Ground(k), u, v);
          float* out = &rgb[k][(size_t(v / f) * size + u / f) * 3];
          out[0] += float(c >> 16 & 0xFF) / (f * f);
          out[1] += float(c >> 8 & 0xFF) / (f * f);
          out[2] += float(c & 0xFF) / (f * f);
        }
      }
    }
  }
};

}  // namespace

std::vector<uint32_t> CellImage(int x, int y, uint32_t size) {
  const float units = kCellUnits / size, texel = kGroundRepeat / kGroundTextureSize;
  // Picks the largest power of two that is no coarser than a pixel, which avoids shimmer from
  // skipped texels. A size of 256 makes a pixel 32 units wide, a texel is 8 units, and the factor
  // becomes 4.
  uint32_t factor = 1;
  while (factor * 2 <= units / texel && factor * 2 <= kGroundTextureSize) factor *= 2;
  const ShrunkGround ground(factor);
  // 65 points span the 64 steps from edge to edge. Point 64 lies where the next cell has its point
  // 0, so the shares agree along the common border.
  const LandGrid grid(x * kCellUnits, y * kCellUnits, kSlopeStep, 65);
  std::vector<GroundMix> mixes(65 * 65);
  for (int j = 0; j < 65; ++j) {
    for (int i = 0; i < 65; ++i) mixes[size_t(j) * 65 + i] = grid.MixAt(i, j);
  }
  std::vector<uint32_t> image(size_t(size) * size);
  for (uint32_t py = 0; py < size; ++py) {
    for (uint32_t px = 0; px < size; ++px) {
      const float lx = (px + 0.5f) * units, ly = kCellUnits - (py + 0.5f) * units;
      const float gi = lx / kSlopeStep, gj = ly / kSlopeStep;
      // Keeps i + 1 and j + 1 within the 65 points even if rounding takes a position to 64.
      const int i = std::min(int(gi), 63), j = std::min(int(gj), 63);
      const float s = gi - i, t = gj - j;
      // World texel coordinates, as GroundColour has them.
      const uint32_t u = uint32_t(int64_t(std::floor((x * kCellUnits + lx) / texel)) & (kGroundTextureSize - 1));
      // Texture rows run down while y runs up, hence the minus sign. The mask wraps negative
      // texels correctly, -1 to 63, but only because the texture size is a power of two.
      const uint32_t v = uint32_t(int64_t(std::floor(-(y * kCellUnits + ly) / texel)) & (kGroundTextureSize - 1));
      const size_t at = (size_t(v / factor) * ground.size + u / factor) * 3;
      float rgb[3] = {0, 0, 0};
      for (int k = 0; k < kGroundKinds; ++k) {
        // The shares are interpolated between the four surrounding points; as each point's shares
        // add up to 1, so do the blended ones.
        const float w = (mixes[size_t(j) * 65 + i].weight[k] * (1 - s) + mixes[size_t(j) * 65 + i + 1].weight[k] * s) *
                            (1 - t) +
                        (mixes[size_t(j + 1) * 65 + i].weight[k] * (1 - s) +
                         mixes[size_t(j + 1) * 65 + i + 1].weight[k] * s) *
                            t;
        if (w <= 0) continue;
        for (int c = 0; c < 3; ++c) rgb[c] += w * ground.rgb[k][at + c];
      }
      image[size_t(py) * size + px] = Pack(rgb);
    }
  }
  return image;
}

// Works out the mix at the very position, where CellImage interpolates it between points 128 units
// apart, so the two can differ slightly. Grounds without a share are skipped because each texel
// costs several noise lookups.
uint32_t GroundColour(float x, float y) {
  const GroundMix m = Mix(x, y);
  const float texel = kGroundRepeat / kGroundTextureSize;
  const uint32_t u = uint32_t(int64_t(std::floor(x / texel)) & (kGroundTextureSize - 1));
  const uint32_t v = uint32_t(int64_t(std::floor(-y / texel)) & (kGroundTextureSize - 1));
  float rgb[3] = {0, 0, 0};
  for (int k = 0; k < kGroundKinds; ++k) {
    if (m.weight[k] <= 0) continue;
    const uint32_t c = GroundTexel(Ground(k), u, v);
    rgb[0] += m.weight[k] * float(c >> 16 & 0xFF);
    rgb[1] += m.weight[k] * float(c >> 8 & 0xFF);
    rgb[2] += m.weight[k] * float(c & 0xFF);
  }
  return Pack(rgb);
}

}  // namespace synthworld
