#pragma once
// The square grid of cell slots around the camera's cell, and the two rules that keep it
// cheap: a new cell takes effect only when two successive camera checks agree on it, and a
// move of one cell reuses every slot but the new edge. Pure code: the slot type and what
// loading and releasing a slot mean come from the caller.
#include <cmath>
#include <cstdint>
#include <vector>

struct CellXY {
  int16_t x, y;
  bool operator==(const CellXY& o) const { return x == o.x && y == o.y; }
  bool operator!=(const CellXY& o) const { return !(*this == o); }
};

constexpr int16_t kNoCell = -999;
constexpr float kCellUnits = 8192.0f;
// Cells are kept this far inside the 16-bit range, so centre +- radius (at most 255) and the
// file names stay representable wherever the camera goes.
constexpr int kFarthestCell = 32000;

// The cell a world position lies in; positions beyond the representable cells are held at
// the edge. Not-a-number gives no cell.
inline bool CellOf(float eyeX, float eyeY, CellXY* out) {
  if (std::isnan(eyeX) || std::isnan(eyeY)) return false;
  auto axis = [](float v) {
    double c = std::floor(static_cast<double>(v) / kCellUnits);
    if (c < -kFarthestCell) c = -kFarthestCell;
    if (c > kFarthestCell) c = kFarthestCell;
    return static_cast<int16_t>(c);
  };
  *out = CellXY{axis(eyeX), axis(eyeY)};
  return true;
}

template <class Slot>
struct CellGrid {
  int radius = 0;
  std::vector<Slot> slots;  // slot (c, r) is element c + r * (2R + 1)
  CellXY centre{kNoCell, kNoCell};
  CellXY pending{kNoCell, kNoCell};
  bool cameraTested = false;  // cleared by every draw: one check takes effect per draw
  bool placed = false;        // a first move loads every slot, wherever the camera is

  int Side() const { return 2 * radius + 1; }
  Slot& At(int c, int r) { return slots[static_cast<size_t>(c + r * Side())]; }

  void Reset(int newRadius) {
    radius = newRadius;
    slots.assign(static_cast<size_t>(Side()) * static_cast<size_t>(Side()), Slot{});
    centre = pending = CellXY{kNoCell, kNoCell};
    cameraTested = placed = false;
  }
};

// One camera check. True, with the cell, when the grid should now move there.
template <class Slot>
bool CameraSettled(CellGrid<Slot>& grid, float eyeX, float eyeY, CellXY* cell) {
  if (grid.cameraTested) return false;
  grid.cameraTested = true;
  CellXY c;
  if (!CellOf(eyeX, eyeY, &c) || c == grid.centre) return false;
  if (c == grid.pending) {
    *cell = c;
    return true;
  }
  grid.pending = c;
  return false;
}

// Makes `to` the centre. release(slot) frees what a slot holds; load(x, y, c, r) fills slot
// (c, r) with cell (x, y). Copied slots keep their resources: a slot that moves to its
// neighbour's place is not released, and the far edge is loaded over the record that now
// lives one place in.
template <class Slot, class Release, class Load>
void MoveGrid(CellGrid<Slot>& grid, CellXY to, Release release, Load load) {
  const int R = grid.radius, n = 2 * R;
  const int cx = to.x, cy = to.y, ox = grid.centre.x, oy = grid.centre.y;
  auto at = [&](int c, int r) -> Slot& { return grid.At(c, r); };
  if (grid.placed && std::abs(cx - ox) + std::abs(cy - oy) == 1) {
    if (cx > ox) {
      for (int r = 0; r <= n; ++r) {
        release(at(0, r));
        for (int c = 0; c < n; ++c) at(c, r) = at(c + 1, r);
        load(cx + R, cy - R + r, n, r);
      }
    } else if (cx < ox) {
      for (int r = 0; r <= n; ++r) {
        release(at(n, r));
        for (int c = n; c > 0; --c) at(c, r) = at(c - 1, r);
        load(cx - R, cy - R + r, 0, r);
      }
    } else if (cy > oy) {
      for (int c = 0; c <= n; ++c) release(at(c, 0));
      for (int r = 0; r < n; ++r) {
        for (int c = 0; c <= n; ++c) at(c, r) = at(c, r + 1);
      }
      for (int c = 0; c <= n; ++c) load(cx - R + c, cy + R, c, n);
    } else {
      for (int c = 0; c <= n; ++c) release(at(c, n));
      for (int r = n; r > 0; --r) {
        for (int c = 0; c <= n; ++c) at(c, r) = at(c, r - 1);
      }
      for (int c = 0; c <= n; ++c) load(cx - R + c, cy - R, c, 0);
    }
  } else {
    for (int i = -R; i <= R; ++i) {
      for (int j = -R; j <= R; ++j) {
        release(at(j + R, i + R));
        load(cx + j, cy + i, j + R, i + R);
      }
    }
  }
  grid.centre = to;
  grid.placed = true;
}
