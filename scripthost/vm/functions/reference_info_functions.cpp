/*
 * Answers script queries about references by following pointers through the game's memory and
 * pushing one result. Most start at the game's current reference, while FUNCPCCELLID starts at the
 * world record. They differ in how they fail: FUNCMYCELLID pushes 0 when a read fails or no name
 * is found, whereas the others return false on a failed read without pushing, so a change to one
 * should not be copied blindly to the rest.
 */
#include "vm/functions/reference_info_functions.h"

#include <cmath>
#include <cstring>

#include "scripthost_messages.h"
#include "vm/functions/add_function.h"
#include "vm/functions/game_data.h"
#include "vm/korv_machine.h"
#include "vm/machine_log.h"

REFERENCEINFO::REFERENCEINFO(KORVMACHINE* machine) : FUNCTION(machine), korv_(machine) {}

// Without a current reference these fail and push nothing.
bool FUNCREFTYPE::Execute() {
  GAMEDATA game(*korv_);
  try {
    const uint32_t reference = game.CurrentReference();
    return reference && korv_->Push(game.TagOf(game.ObjectOf(reference)));
  } catch (const REMOTEREADERROR&) {
    return false;
  }
}

bool FUNCREFID::Execute() {
  GAMEDATA game(*korv_);
  try {
    const uint32_t reference = game.CurrentReference();
    return reference && PushText(*korv_, game.IdentifierOf(game.ObjectOf(reference)));
  } catch (const REMOTEREADERROR&) {
    return false;
  }
}

bool FUNCGETCOMBAT::Execute() {
  GAMEDATA game(*korv_);
  try {
    const uint32_t reference = game.CurrentReference();
    if (!reference) return false;
    uint32_t target = 0;
    // A reference without actor data, or an actor without a combat record, is no error: target
    // stays 0 and is pushed as the answer.
    if (const uint32_t actor = game.Attachment(reference, game::kAttachmentActorData)) {
      if (const uint32_t combat = game.Word(actor + game::kActorCombat)) target = game.Word(combat + game::kCombatTarget);
    }
    return korv_->Push(target);
  } catch (const REMOTEREADERROR&) {
    return false;
  }
}

FUNCDISTANCE::FUNCDISTANCE(KORVMACHINE* machine) : FUNCEXTENDER(machine), korv_(machine) {}

bool FUNCDISTANCE::Execute() {
  uint32_t other = 0;
  // The argument is popped before any check, so it is gone from the stack even when the function
  // fails afterwards.
  if (!PopArguments(*korv_, &other, 1)) return false;
  GAMEDATA game(*korv_);
  try {
    const uint32_t reference = game.CurrentReference();
    if (!reference || !other) return false;
    const GameRecord<12> a = game.Record<12>(reference + game::kReferencePosition);
    const GameRecord<12> b = game.Record<12>(other + game::kReferencePosition);
    double sum = 0;
    // i steps through the byte offsets 0, 4 and 8 of the three coordinates. Differences of 3, 4
    // and 0 sum to 25 and give a distance of 5. Summing in double keeps precision for large
    // coordinates.
    for (uint32_t i = 0; i < 12; i += 4) {
      const double d = static_cast<double>(a.Float(i)) - b.Float(i);
      sum += d * d;
    }
    const float distance = static_cast<float>(std::sqrt(sum));
    // PushFloat is handed the bit pattern, so the float is copied bit by bit and not converted to
    // an integer.
    uint32_t bits;
    std::memcpy(&bits, &distance, 4);
    return korv_->PushFloat(bits);
  } catch (const REMOTEREADERROR&) {
    return false;
  }
}

FUNCPCCELLID::FUNCPCCELLID(KORVMACHINE* machine) : REFERENCEINFO(machine), world_(game::kWorldData) {}

bool FUNCPCCELLID::Execute() {
  GAMEDATA game(*korv_);
  try {
    std::string name;
    if (const uint32_t world = world_.Get(game)) {
      uint32_t cell = game.Word(world + game::kWorldInteriorCell);
      // No interior cell means the player is outdoors, and the cell then comes from the word at +4
      // of the centre grid entry, the same word FUNCFIRSTREF follows.
      if (!cell) {
        const uint32_t centre = game.Word(world + game::kWorldGridCentre);
        if (centre) cell = game.Word(centre + 4);
      }
      if (cell) {
        if (const uint32_t text = game.Word(cell + game::kCellName)) name = game.Text(text);
      }
    }
    // A missing world, cell or name text and an empty name all end here with the wilderness text;
    // only a failed read is reported as an error.
    return PushText(*korv_, name.empty() ? msg::kWilderness : name);
  } catch (const REMOTEREADERROR&) {
    MachineLog("%s", msg::kPcCellException);
    return false;
  }
}

bool FUNCMYCELLID::Execute() {
  GAMEDATA game(*korv_);
  std::string name;
  try {
    // Each link may be 0, and the chain then simply stops with name still empty.
    if (const uint32_t reference = game.CurrentReference()) {
      if (const uint32_t link = game.Word(reference + game::kReferenceCellLink)) {
        if (const uint32_t cell = game.Word(link + game::kCellLinkCell)) {
          if (const uint32_t text = game.Word(cell + game::kCellName)) name = game.Text(text);
        }
      }
    }
  } catch (const REMOTEREADERROR&) {
    // Puts a failed read on the same path as a cell without a name, so the script gets 0 and not
    // an error.
    name.clear();
  }
  return name.empty() ? korv_->Push(0) : PushText(*korv_, name);
}

bool AddReferenceInfoFunctions(KORVMACHINE& m) {
  using namespace reference_info_opcodes;
  bool ok = AddFunction<FUNCREFTYPE>(m, kRefType);
  ok &= AddFunction<FUNCREFID>(m, kRefId);
  ok &= AddFunction<FUNCGETCOMBAT>(m, kGetCombat);
  ok &= AddFunction<FUNCDISTANCE>(m, kDistance);
  ok &= AddFunction<FUNCPCCELLID>(m, kPcCellId);
  ok &= AddFunction<FUNCMYCELLID>(m, kMyCellId);
  return ok;
}
