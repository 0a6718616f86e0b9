/*
 * Turns script calls into calls of the game's own functions: the words are popped, written into
 * the game's argument globals, and CallGame then starts the function that reads them. The order
 * matters, because the globals are the only way the values are handed over here.
 */
#include "vm/functions/game_call_functions.h"

#include <cstring>

#include "scripthost_messages.h"
#include "vm/functions/add_function.h"
#include "vm/functions/game_data.h"
#include "vm/korv_machine.h"
#include "vm/machine_log.h"

namespace {
// Reinterprets the bits and does not convert the number: 0x3F800000 becomes 1.0.
float AsFloat(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

bool WriteVector(GAMEDATA& game, uint32_t global, float x, float y, float z) {
  const uint32_t at = game.Global(global);
  return game.WriteFloat(at, x) && game.WriteFloat(at + 4, y) && game.WriteFloat(at + 8, z);
}
}  // namespace

GAMECALL::GAMECALL(KORVMACHINE* machine) : FUNCEXTENDER(machine), korv_(machine) {}

// The game is called only when its arguments were all written: a call on stale arguments
// would act on whatever the last caller left there.
bool FUNCAITRAVEL::Execute() {
  uint32_t w[3];
  if (!PopArguments(*korv_, w, 3)) return false;
  GAMEDATA game(*korv_);
  if (WriteVector(game, game::kVectorArgument, AsFloat(w[0]), AsFloat(w[1]), AsFloat(w[2]))) {
    CallGame(korv_, game::kGameTravel);
  }
  return false;
}

bool FUNCPOSITION::Execute() {
  uint32_t w[4];
  if (!PopArguments(*korv_, w, 4)) return false;
  GAMEDATA game(*korv_);
  // The angle is the third component of the rotation; the other two are zeroed so that no tilt
  // from an earlier call remains.
  const bool ok = WriteVector(game, game::kVectorArgument, AsFloat(w[0]), AsFloat(w[1]), AsFloat(w[2])) &&
                  WriteVector(game, game::kSecondVectorArgument, 0.0f, 0.0f, AsFloat(w[3])) &&
                  CallGame(korv_, game::kGamePosition);
  MachineLog(msg::kPositionCalled, AsFloat(w[0]), AsFloat(w[1]), AsFloat(w[2]), AsFloat(w[3]),
             ok ? msg::kSucceeded : msg::kFailed);
  return false;
}

bool FUNCPOSITIONCELL::Execute() {
  uint32_t w[5];
  // Only peeked at first, so a word that names no text leaves the stack as it was.
  if (!PeekArguments(*korv_, w, 5)) return false;
  const char* cell = korv_->GetString(w[4]);
  if (!cell) return false;
  const std::string name = cell;
  PopArguments(*korv_, w, 5);
  GAMEDATA game(*korv_);
  // Counts the zero: 127 characters just fit the 128 bytes. A longer name skips the call, but its
  // five words are already popped.
  if (name.size() + 1 <= game::kTextArgumentCapacity &&
      WriteVector(game, game::kVectorArgument, AsFloat(w[0]), AsFloat(w[1]), AsFloat(w[2])) &&
      WriteVector(game, game::kSecondVectorArgument, 0.0f, 0.0f, AsFloat(w[3])) &&
      game.Write(game.Global(game::kTextArgument), name.c_str(), static_cast<uint32_t>(name.size() + 1))) {
    CallGame(korv_, game::kGamePositionCell);
  }
  return false;
}

bool FUNCSTARTCOMBAT::Execute() {
  uint32_t target = 0;
  if (!PopArguments(*korv_, &target, 1)) return false;
  GAMEDATA game(*korv_);
  // The text argument also carries addresses; here it holds the target as one word.
  if (!game.WriteWord(game.Global(game::kTextArgument), target)) return false;
  return CallGame(korv_, game::kGameStartCombat);
}

bool AddGameCallFunctions(KORVMACHINE& m) {
  using namespace game_call_opcodes;
  // Combined with &= and not &&, so one refused opcode does not keep the later ones from being
  // entered.
  bool ok = AddFunction<FUNCAITRAVEL>(m, kAiTravel);
  ok &= AddFunction<FUNCPOSITION>(m, kPosition);
  ok &= AddFunction<FUNCSTARTCOMBAT>(m, kStartCombat);
  ok &= AddFunction<FUNCPOSITIONCELL>(m, kPositionCell);
  return ok;
}
