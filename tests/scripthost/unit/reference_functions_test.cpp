// Selecting references and walking the cells' lists, over game records in fake memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "fake_world.h"
#include "vm/functions/reference_functions.h"
#include "vm/functions/reference_info_functions.h"

namespace {

using namespace reference_opcodes;
using namespace reference_info_opcodes;
constexpr uint32_t kB = FakeWorld::kB;

// A cell with references on its lists (each list linked through +32).
struct World {
  MachineFixture f;
  FakeWorld w{f};
  uint32_t data = w.Record(256);
  World() { f.PutWord(kB + game::kWorldData, data); }
  uint32_t Cell(const char* name = nullptr) {
    const uint32_t c = w.Record(176);
    if (name) w.Word(c, game::kCellName, w.Text(name));
    return c;
  }
  uint32_t Ref(uint32_t cell, uint32_t list) {
    const uint32_t r = w.Reference(w.Object("NPC_", "someone"));
    uint32_t link = cell + list;
    while (f.Word(link)) link = f.Word(link) + game::kReferenceNext;
    f.PutWord(link, r);
    const uint32_t cellLink = w.Record(16);
    w.Word(cellLink, game::kCellLinkCell, cell);
    w.Word(r, game::kReferenceCellLink, cellLink);
    return r;
  }
  // A grid word: the entry {loaded, cell}, or 0.
  void Grid(uint32_t at, uint32_t cell, bool loaded) {
    const uint32_t entry = w.Record(8);
    w.Word(entry, 0, loaded ? 1 : 0);
    w.Word(entry, 4, cell);
    w.Word(data, at, entry);
  }
  uint32_t Top() { return f.Stack().empty() ? 0xDEADBEEF : f.Stack()[0]; }
  // Every reference of a walk from the first-reference function.
  std::vector<uint32_t> Walk(uint16_t first) {
    std::vector<uint32_t> out;
    w.Run(first);
    for (uint32_t r = Top(); r && out.size() < 20; r = Top()) {
      out.push_back(r);
      w.Run(kNextRef, {r});
    }
    return out;
  }
};

TEST(ReferenceFunctions, SelectingAReferenceMakesItTheCurrentOne) {
  World g;
  const uint32_t cell = g.Cell();
  const uint32_t r = g.Ref(cell, game::kCellActors);
  ASSERT_TRUE(g.w.Run(kRef, {0}));  // nothing to select: nothing written
  EXPECT_EQ(g.f.Word(kB + game::kCurrentReference), 0u);
  ASSERT_TRUE(g.w.Run(kRef, {r}));
  EXPECT_EQ(g.f.Word(kB + game::kCurrentReference), r);
  EXPECT_EQ(g.f.Word(kB + game::kCurrentObject), g.f.Word(r + game::kReferenceObject));
  EXPECT_EQ(g.f.Word(kB + game::kReferenceMarker) & 0xFFFF, 0x010Cu);
  uint8_t set = 0;
  g.f.machine.ReadMem(g.f.machine.GetContext().Get(ThreadContext::kEbp) + game::kFrameReferenceSet, &set, 1);
  EXPECT_EQ(set, 1);
  // A value that is no game address (it would lie in the machine's own script copy).
  EXPECT_FALSE(g.w.Run(kRef, {0x20}));
  EXPECT_EQ(g.f.Word(kB + game::kCurrentReference), r);
}

TEST(ReferenceFunctions, AnInteriorWalkEndsWithItsList) {
  World g;
  const uint32_t inn = g.Cell("Skrel Inn");
  g.w.Word(g.data, game::kWorldInteriorCell, inn);
  const uint32_t a = g.Ref(inn, game::kCellActors), b = g.Ref(inn, game::kCellActors);
  const uint32_t item = g.Ref(inn, game::kCellItems), still = g.Ref(inn, game::kCellStatics);
  EXPECT_EQ(g.Walk(kFirstNpc), (std::vector<uint32_t>{a, b}));
  EXPECT_EQ(g.Walk(kFirstItem), (std::vector<uint32_t>{item}));
  EXPECT_EQ(g.Walk(kFirstStatic), (std::vector<uint32_t>{still}));
}

TEST(ReferenceFunctions, OutdoorsTheActorAndItemWalksVisitEveryLoadedNeighbourCell) {
  World g;
  const uint32_t centre = g.Cell(), unloaded = g.Cell(), empty = g.Cell(), busy = g.Cell(), last = g.Cell();
  g.Grid(game::kWorldGridCentre, centre, true);
  g.Grid(4, unloaded, false);  // not loaded: skipped, and the walk goes on past it
  g.Grid(8, empty, true);      // loaded without actors: skipped too
  g.Grid(12, busy, true);
  g.Grid(36, last, true);
  const uint32_t c1 = g.Ref(centre, game::kCellActors);
  g.Ref(unloaded, game::kCellActors);
  const uint32_t b1 = g.Ref(busy, game::kCellActors), b2 = g.Ref(busy, game::kCellActors);
  const uint32_t l1 = g.Ref(last, game::kCellActors);
  const uint32_t s1 = g.Ref(centre, game::kCellStatics);
  g.Ref(busy, game::kCellStatics);
  // Each neighbour's first reference is visited, not only the ones after it.
  EXPECT_EQ(g.Walk(kFirstNpc), (std::vector<uint32_t>{c1, b1, b2, l1}));
  EXPECT_EQ(g.Walk(kFirstStatic), (std::vector<uint32_t>{s1}));  // the player's cell only

  // An empty player's cell starts the walk in the first neighbour with actors.
  g.w.Word(centre, game::kCellActors, 0);
  EXPECT_EQ(g.Walk(kFirstNpc), (std::vector<uint32_t>{b1, b2, l1}));
}

TEST(ReferenceFunctions, TheViewTargetTheCellsAndTheDistance) {
  World g;
  const uint32_t inn = g.Cell("Skrel Inn"), field = g.Cell();
  const uint32_t view = g.w.Record(256);
  g.f.PutWord(kB + game::kViewData, view);
  const uint32_t a = g.Ref(inn, game::kCellActors), b = g.Ref(field, game::kCellActors);
  g.w.Float(a, game::kReferencePosition, 1.0f);
  g.w.Float(b, game::kReferencePosition, 4.0f);
  g.w.Float(b, game::kReferencePosition + 4, 4.0f);
  g.w.Word(view, game::kViewTarget, a);
  ASSERT_TRUE(g.w.Run(kGetPcTarget));
  EXPECT_EQ(g.Top(), a);
  ASSERT_TRUE(g.w.Run(kRefPcTarget));
  EXPECT_EQ(g.f.Word(kB + game::kCurrentReference), a);

  ASSERT_TRUE(g.w.Run(kDistance, {b}));
  EXPECT_FLOAT_EQ(BitsFloat(g.Top()), 5.0f);
  EXPECT_FALSE(g.w.Run(kDistance, {0}));
  EXPECT_TRUE(g.f.Stack().empty());

  ASSERT_TRUE(g.w.Run(kMyCellId));
  EXPECT_STREQ(g.w.TextOf(g.Top()), "Skrel Inn");
  ASSERT_TRUE(g.w.Run(kRefType));
  EXPECT_EQ(g.Top(), game::Tag("NPC_"));
  ASSERT_TRUE(g.w.Run(kRefId));
  EXPECT_STREQ(g.w.TextOf(g.Top()), "someone");

  // The player's cell: the interior, else the centre of the grid; an unnamed one is the
  // wilderness.
  g.w.Word(g.data, game::kWorldInteriorCell, inn);
  ASSERT_TRUE(g.w.Run(kPcCellId));
  EXPECT_STREQ(g.w.TextOf(g.Top()), "Skrel Inn");
  g.w.Word(g.data, game::kWorldInteriorCell, 0);
  g.Grid(game::kWorldGridCentre, field, true);
  ASSERT_TRUE(g.w.Run(kPcCellId));
  EXPECT_STREQ(g.w.TextOf(g.Top()), "Wilderness");

  // Without a current reference the information functions push nothing.
  g.w.Select(0);
  for (uint16_t op : {kRefType, kRefId, kGetCombat}) {
    EXPECT_FALSE(g.w.Run(op)) << op;
    EXPECT_TRUE(g.f.Stack().empty()) << op;
  }
  ASSERT_TRUE(g.w.Run(kMyCellId));
  EXPECT_EQ(g.Top(), 0u);
}

TEST(ReferenceFunctions, TheCombatTargetComesFromTheActorData) {
  World g;
  const uint32_t cell = g.Cell();
  const uint32_t a = g.Ref(cell, game::kCellActors), foe = g.Ref(cell, game::kCellActors);
  g.w.Select(a);
  ASSERT_TRUE(g.w.Run(kGetCombat));
  EXPECT_EQ(g.Top(), 0u);  // no actor data
  const uint32_t actor = g.w.Record(880), combat = g.w.Record(24);
  g.w.Attach(a, game::kAttachmentItemData, g.w.Record(28));
  g.w.Attach(a, game::kAttachmentActorData, actor);
  g.w.Word(actor, game::kActorCombat, combat);
  g.w.Word(combat, game::kCombatTarget, foe);
  ASSERT_TRUE(g.w.Run(kGetCombat));
  EXPECT_EQ(g.Top(), foe);
}

}  // namespace
