// The grid follows the camera: two agreeing checks move it, a one-cell move reuses every
// slot but the new edge, anything else reloads the whole grid.
#include <gtest/gtest.h>

#include <set>

#include "distantland/cell_grid.h"

namespace {

struct Slot {
  int x = 0, y = 0;
  int id = 0;  // which load put this cell here; 0: never loaded
};

struct Recorder {
  CellGrid<Slot> grid;
  int nextId = 1;
  std::vector<int> released;
  std::vector<std::pair<int, int>> loaded;

  explicit Recorder(int radius) { grid.Reset(radius); }
  void Move(int x, int y) {
    released.clear();
    loaded.clear();
    MoveGrid(
        grid, CellXY{int16_t(x), int16_t(y)}, [&](Slot& s) { released.push_back(s.id); },
        [&](int cx, int cy, int c, int r) {
          grid.At(c, r) = Slot{cx, cy, nextId++};
          loaded.push_back({cx, cy});
        });
  }
  // Every slot (c, r) holds cell (centre - R + c, centre - R + r), each from its own load.
  void ExpectCentredOn(int cx, int cy) {
    const int R = grid.radius;
    std::set<int> ids;
    for (int r = 0; r < grid.Side(); ++r) {
      for (int c = 0; c < grid.Side(); ++c) {
        const Slot& s = grid.At(c, r);
        EXPECT_EQ(s.x, cx - R + c) << "slot " << c << "," << r;
        EXPECT_EQ(s.y, cy - R + r) << "slot " << c << "," << r;
        EXPECT_TRUE(ids.insert(s.id).second) << "two slots share load " << s.id;
      }
    }
    EXPECT_EQ(grid.centre, (CellXY{int16_t(cx), int16_t(cy)}));
  }
};

TEST(CellGrid, OneCellMovesKeepEverySlotButTheNewEdge) {
  struct Case {
    int dx, dy;
  };
  for (int radius : {0, 1, 3}) {
    for (Case m : {Case{1, 0}, Case{-1, 0}, Case{0, 1}, Case{0, -1}}) {
      SCOPED_TRACE("radius " + std::to_string(radius) + " move " + std::to_string(m.dx) + "," + std::to_string(m.dy));
      Recorder g(radius);
      g.Move(5, -2);
      g.ExpectCentredOn(5, -2);
      const int side = 2 * radius + 1;
      std::vector<Slot> before = g.grid.slots;
      g.Move(5 + m.dx, -2 + m.dy);
      g.ExpectCentredOn(5 + m.dx, -2 + m.dy);
      // Only the new edge was read, and exactly the cells that left were released.
      ASSERT_EQ(g.loaded.size(), size_t(side));
      for (auto [x, y] : g.loaded) {
        if (m.dx) {
          EXPECT_EQ(x, 5 + m.dx + m.dx * radius);
        } else {
          EXPECT_EQ(y, -2 + m.dy + m.dy * radius);
        }
      }
      std::set<int> left;
      for (const Slot& s : before) {
        const bool leaves = (m.dx && s.x == 5 - m.dx * radius) || (m.dy && s.y == -2 - m.dy * radius);
        if (leaves) left.insert(s.id);
      }
      EXPECT_EQ(std::set<int>(g.released.begin(), g.released.end()), left);
      EXPECT_EQ(g.released.size(), size_t(side));
    }
  }
}

TEST(CellGrid, FirstPlacementDiagonalsAndJumpsReloadEverySlot) {
  struct Case {
    int x, y;
  };
  for (int radius : {0, 1, 3}) {
    Recorder g(radius);
    const size_t all = size_t((2 * radius + 1) * (2 * radius + 1));
    // Next to the initial centre (-999, -999) a first move still places every slot.
    g.Move(-998, -999);
    EXPECT_EQ(g.loaded.size(), all);
    g.ExpectCentredOn(-998, -999);
    for (Case to : {Case{-997, -998}, Case{-995, -998}, Case{0, 0}}) {
      g.Move(to.x, to.y);
      EXPECT_EQ(g.loaded.size(), all);
      EXPECT_EQ(g.released.size(), all);
      g.ExpectCentredOn(to.x, to.y);
    }
  }
}

TEST(CellGrid, ANewCellTakesEffectOnTheSecondAgreeingCheck) {
  CellGrid<Slot> grid;
  grid.Reset(1);
  CellXY cell{};
  auto check = [&](float x, float y) {
    grid.cameraTested = false;  // a draw between checks
    return CameraSettled(grid, x, y, &cell);
  };
  // The initial centre is (-999, -999): a camera there never moves the grid.
  EXPECT_FALSE(check(-999 * 8192.0f + 1, -999 * 8192.0f + 1));
  EXPECT_FALSE(check(-999 * 8192.0f + 1, -999 * 8192.0f + 1));

  EXPECT_FALSE(check(100, 100));
  EXPECT_TRUE(check(8191, 50));
  EXPECT_EQ(cell, (CellXY{0, 0}));
  grid.centre = cell;
  // Leaving for a cell and coming back before the second check moves nothing.
  EXPECT_FALSE(check(8192, 0));
  EXPECT_FALSE(check(10, 10));
  EXPECT_FALSE(check(-0.5f, 10));
  EXPECT_TRUE(check(-8192, 10));
  EXPECT_EQ(cell, (CellXY{-1, 0}));

  // Without a draw in between a second check does not count.
  grid.centre = CellXY{-1, 0};
  EXPECT_FALSE(check(3 * 8192.0f, 0));
  EXPECT_FALSE(CameraSettled(grid, 3 * 8192.0f, 0, &cell));
  EXPECT_TRUE(check(3 * 8192.0f, 0));
}

TEST(CellGrid, CameraPositionsOutsideTheCellRangeAreHeldAtItsEdge) {
  CellXY c{};
  ASSERT_TRUE(CellOf(1e30f, -1e30f, &c));
  EXPECT_EQ(c, (CellXY{kFarthestCell, -kFarthestCell}));
  ASSERT_TRUE(CellOf(-1.0f, 16384.0f, &c));
  EXPECT_EQ(c, (CellXY{-1, 2}));
  EXPECT_FALSE(CellOf(std::nanf(""), 0, &c));
}

}  // namespace
