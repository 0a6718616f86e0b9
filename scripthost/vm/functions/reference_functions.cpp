/*
 * Selects the current reference for a script and walks the game's linked lists of references. A
 * walk starts in FUNCFIRSTREF, which clears the shared queue of pending heads, fills it from the
 * neighbour cells and pushes the first reference. FUNCNEXTREF then follows the next pointers and
 * takes a queued head whenever a list ends. There is a single queue, so starting another walk
 * discards what the earlier one had still to visit.
 */
#include "vm/functions/reference_functions.h"

#include "vm/functions/add_function.h"
#include "vm/functions/game_data.h"
#include "vm/game_addresses.h"
#include "vm/korv_machine.h"

namespace {
// The grid words of the eight neighbour cells, in grid order.
constexpr uint32_t kNeighbours[] = {4, 8, 12, 16, 24, 28, 32, 36};
constexpr uint32_t kLoaded = 1;
}  // namespace

uint32_t CACHEDGLOBAL::Get(GAMEDATA& game) {
  // Two steps: Global turns the offset into an address, and the word stored there is the record's
  // address.
  if (!address_) address_ = game.Word(game.Global(offset_));
  return address_;
}

void PENDINGHEADS::Clear() {
  for (uint32_t& h : heads_) h = 0;
}

// Zero marks a free slot, so callers must pass nonzero heads. A head that finds all slots taken is
// dropped; kNeighbours has eight entries, just as many as there are slots.
void PENDINGHEADS::Add(uint32_t head) {
  for (uint32_t& h : heads_) {
    if (!h) {
      h = head;
      return;
    }
  }
}

uint32_t PENDINGHEADS::Take() {
  const uint32_t first = heads_[0];
  // Shifting keeps the used slots together at the front, which Add relies on to keep the order: A,
  // B, 0 returns A and leaves B, 0, 0.
  for (int i = 0; i + 1 < kCount; ++i) heads_[i] = heads_[i + 1];
  heads_[kCount - 1] = 0;
  return first;
}

PENDINGHEADS& PendingHeads() {
  static PENDINGHEADS heads;
  return heads;
}

FUNCREF::FUNCREF(KORVMACHINE* machine) : FUNCTION(machine), korv_(machine) {}

bool FUNCREF::Execute() {
  uint32_t reference = 0;
  return PopArguments(*korv_, &reference, 1) && SetRef(reference);
}

bool FUNCREF::SetRef(uint32_t reference) {
  KORVMACHINE& m = *korv_;
  // The flags are set from the reference before anything else, so a script can test the outcome
  // even for 0, which succeeds without touching the game's memory.
  m.SetFlags(reference);
  if (!reference) return true;
  GAMEDATA game(m);
  try {
    // The record is read ahead of the first write, so an unreadable reference leaves the current
    // selection as it was.
    const ReferenceRecord record = game.Record<game::kReferenceRecordSize>(reference);
    const uint8_t marker[2] = {static_cast<uint8_t>(game::kReferenceSelected),
                               static_cast<uint8_t>(game::kReferenceSelected >> 8)};
    const uint8_t set = 1;
    const uint32_t frame = m.GetContext().Get(ThreadContext::kEbp);
    // The writes run in this order and stop at the first failure; those already done are not
    // undone.
    return game.Write(game.Global(game::kReferenceMarker), marker, 2) &&
           game.WriteWord(game.Global(game::kCurrentReference), reference) &&
           game.WriteWord(game.Global(game::kCurrentObject), record.Word(game::kReferenceObject)) &&
           game.Write(frame + game::kFrameReferenceSet, &set, 1);
  } catch (const REMOTEREADERROR&) {
    return false;
  }
}

FUNCFIRSTREF::FUNCFIRSTREF(KORVMACHINE* machine, uint32_t listOffset, bool intoNeighbours)
    : FUNCREF(machine), list_(listOffset), neighbours_(intoNeighbours), world_(game::kWorldData) {}

FUNCFIRSTNPC::FUNCFIRSTNPC(KORVMACHINE* machine) : FUNCFIRSTREF(machine, game::kCellActors, true) {}
FUNCFIRSTITEM::FUNCFIRSTITEM(KORVMACHINE* machine) : FUNCFIRSTREF(machine, game::kCellItems, true) {}
FUNCFIRSTSTATIC::FUNCFIRSTSTATIC(KORVMACHINE* machine) : FUNCFIRSTREF(machine, game::kCellStatics, false) {}

// Outdoors every loaded neighbour cell with references on the list is queued, whatever
// lies between them in the grid: a cell not loaded or empty does not end the walk. When
// the player's own cell has none, the walk starts in the first neighbour that has.
bool FUNCFIRSTREF::Execute() {
  KORVMACHINE& m = *korv_;
  GAMEDATA game(m);
  PENDINGHEADS& pending = PendingHeads();
  pending.Clear();
  uint32_t result = 0;
  bool ok = true;
  try {
    const uint32_t world = world_.Get(game);
    if (world) {
      const uint32_t interior = game.Word(world + game::kWorldInteriorCell);
      // Indoors only the one cell is walked, and the queue stays empty after the Clear above.
      if (interior) {
        result = game.Word(interior + list_);
      } else {
        const GameRecord<40> grid = game.Record<40>(world);
        // A grid entry holds a state word and, at +4, the cell's address. An absent entry, a cell
        // not loaded and an empty list all come out as 0, so the callers need a single test.
        auto headOf = [&](uint32_t entry) -> uint32_t {
          if (!entry) return 0;
          const GameRecord<8> e = game.Record<8>(entry);
          return e.Word(0) == kLoaded && e.Word(4) ? game.Word(e.Word(4) + list_) : 0;
        };
        result = headOf(grid.Word(game::kWorldGridCentre));
        if (neighbours_) {
          for (uint32_t at : kNeighbours) {
            if (uint32_t head = headOf(grid.Word(at))) pending.Add(head);
          }
          // Taking the head out of the queue, and not just reading it, keeps FUNCNEXTREF from
          // visiting that cell twice.
          if (!result) result = pending.Take();
        }
      }
    }
  } catch (const REMOTEREADERROR&) {
    ok = false;
  }
  // A value is pushed even after a failed read, so the stack has the same depth either way; ok
  // alone reports the failure.
  return m.Push(result) && ok;
}

bool FUNCNEXTREF::Execute() {
  KORVMACHINE& m = *korv_;
  uint32_t reference = 0;
  if (!PopArguments(m, &reference, 1)) return false;
  GAMEDATA game(m);
  uint32_t next = 0;
  bool ok = true;
  try {
    if (reference) next = game.Word(reference + game::kReferenceNext);
  } catch (const REMOTEREADERROR&) {
    ok = false;
  }
  // Also reached for a reference of 0, which moves straight on to the next pending cell. After a
  // failed read the queue is left alone.
  if (!next && ok) next = PendingHeads().Take();
  return m.Push(next) && ok;
}

FUNCGETPCTARGET::FUNCGETPCTARGET(KORVMACHINE* machine) : FUNCREF(machine), view_(game::kViewData) {}

bool FUNCGETPCTARGET::Target(uint32_t& reference) {
  GAMEDATA game(*korv_);
  try {
    reference = game.Word(view_.Get(game) + game::kViewTarget);
    return true;
  } catch (const REMOTEREADERROR&) {
    return false;
  }
}

bool FUNCGETPCTARGET::Execute() {
  uint32_t target = 0;
  return Target(target) && korv_->Push(target);
}

bool FUNCREFPCTARGET::Execute() {
  // The target goes directly to SetRef and is not pushed. Looking at nothing gives 0, which SetRef
  // accepts as a success.
  uint32_t target = 0;
  return Target(target) && SetRef(target);
}

bool AddReferenceFunctions(KORVMACHINE& m) {
  using namespace reference_opcodes;
  // The &= below does not short-circuit, so the remaining functions are still registered after one
  // has failed.
  bool ok = AddFunction<FUNCREFPCTARGET>(m, kRefPcTarget);
  ok &= AddFunction<FUNCGETPCTARGET>(m, kGetPcTarget);
  ok &= AddFunction<FUNCREF>(m, kRef);
  ok &= AddFunction<FUNCFIRSTNPC>(m, kFirstNpc);
  ok &= AddFunction<FUNCNEXTREF>(m, kNextRef);
  ok &= AddFunction<FUNCFIRSTITEM>(m, kFirstItem);
  ok &= AddFunction<FUNCFIRSTSTATIC>(m, kFirstStatic);
  return ok;
}
