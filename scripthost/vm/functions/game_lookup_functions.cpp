/*
 * Looks up objects and references by identifier by running the game's own search code. Execute
 * pops the arguments, saves the thread's context and redirects the thread into the routine; when
 * the breakpoint at GetAddress is hit, OnBreak takes the result from a register and puts the saved
 * context back. The result is then pushed, or handed to a built-in game function through CallGame.
 * The has-equipped and place-at functions need a second breakpoint object, which collects the
 * result inside that built-in function.
 */
#include "vm/functions/game_lookup_functions.h"

#include "scripthost_messages.h"
#include "vm/functions/add_function.h"
#include "vm/functions/game_data.h"
#include "vm/korv_machine.h"

namespace {
// Where the game's place-at function puts the new reference, from the current one.
constexpr float kPlaceDistance = 256.0f, kPlaceDirection = 1.0f, kPlaceHeight = 0.0f;

// The identifier a function pops, or null (the word is taken either way).
const char* PopIdentifier(KORVMACHINE& m, uint32_t* words, uint32_t count) {
  if (!PopArguments(m, words, count)) return nullptr;
  return m.GetString(words[0]);
}
}  // namespace

// The thread is redirected only once the return breakpoint is sure to be planted: game
// code entered without one would run on past the result into the rest of the routine.
bool SendIntoGame(KORVMACHINE& m, HWBREAKPOINT* stage, ThreadContext& saved, const std::string& text,
                  uint32_t entry) {
  GAMEDATA game(m);
  // There is one pending breakpoint at a time; testing it first leaves the text argument and the
  // saved context untouched on refusal.
  if (m.GetPendingBreakpoint()) return false;
  saved = m.GetContext();
  if (!game.WriteTextArgument(text) || !m.SetPendingBreakpoint(stage)) return false;
  ThreadContext into = saved;
  // Only the instruction pointer changes; the other registers go in as they were, and OnBreak
  // later restores the whole saved context.
  into.Set(ThreadContext::kEip, m.ImageBase() + entry);
  m.SetContext(into);
  return true;
}

FUNCGETREF::FUNCGETREF(KORVMACHINE* machine) : FUNCEXTENDER(machine), HWBREAKPOINT(machine), korv_(machine) {}

bool FUNCGETREF::Execute() {
  uint32_t word = 0;
  const char* identifier = PopIdentifier(*korv_, &word, 1);
  if (!identifier) return false;
  const std::string text = identifier;
  // Must be set before the thread is sent off: it selects the routine here and the matching stop
  // in GetAddress.
  player_ = SameIdentifier(text, msg::kPlayer) || SameIdentifier(text, msg::kPlayerSaveGame);
  return SendIntoGame(*korv_, this, saved, text, player_ ? game::kFindPlayer : game::kFindReference);
}

uint32_t FUNCGETREF::GetAddress() {
  return korv_->ImageBase() + (player_ ? game::kFindPlayerDone : game::kFindReferenceDone);
}

bool FUNCGETREF::OnBreak() {
  // Read before the context is restored, because restoring overwrites EDX. A reference that was
  // not found arrives as 0 and is pushed as such.
  const uint32_t found = korv_->GetContext().Get(ThreadContext::kEdx);
  korv_->SetContext(saved);
  return korv_->Push(found);
}

FUNCADDITEM::FUNCADDITEM(KORVMACHINE* machine, uint16_t gameFunction)
    : FUNCEXTENDER(machine), HWBREAKPOINT(machine), korv_(machine), gameFunction_(gameFunction) {}

// Removing differs from adding only in the game function called once the object is found.
FUNCREMOVEITEM::FUNCREMOVEITEM(KORVMACHINE* machine) : FUNCADDITEM(machine, game::kGameRemoveItem) {}

bool FUNCADDITEM::Execute() {
  uint32_t words[2];
  const char* identifier = PopIdentifier(*korv_, words, 2);
  if (!identifier) return false;
  const std::string text = identifier;
  GAMEDATA game(*korv_);
  // The count is stored before the lookup starts, since the words are local and gone by the time
  // OnBreak calls the game function.
  return game.WriteWord(game.Global(game::kCountArgument), words[1]) &&
         SendIntoGame(*korv_, this, saved, text, game::kFindObject);
}

uint32_t FUNCADDITEM::GetAddress() { return korv_->ImageBase() + game::kFindObjectDone; }

bool FUNCADDITEM::OnBreak() {
  const uint32_t object = korv_->GetContext().Get(ThreadContext::kEax);
  korv_->SetContext(saved);
  // An unknown identifier is not a failure: the game function is skipped, and as these functions
  // have no result, nothing is pushed.
  if (!object) return true;
  GAMEDATA game(*korv_);
  // Replaces the identifier text the search used with the address of the object it found.
  return game.WriteWord(game.Global(game::kTextArgument), object) && CallGame(korv_, gameFunction_);
}

uint32_t FUNCHASEQUIPEDPART2::GetAddress() { return machine->ImageBase() + game::kHasEquippedDone; }

bool FUNCHASEQUIPEDPART2::OnBreak() {
  const ThreadContext& c = machine->GetContext();
  // Pushes 1 only when both registers are nonzero. The context is not put back here, unlike in the
  // first stage.
  return machine->Push(c.Get(ThreadContext::kEsi) && c.Get(ThreadContext::kEax) ? 1 : 0);
}

FUNCHASEQUIPED::FUNCHASEQUIPED(KORVMACHINE* machine)
    : FUNCEXTENDER(machine), HWBREAKPOINT(machine), korv_(machine), part2_(machine) {}

bool FUNCHASEQUIPED::Execute() {
  uint32_t word = 0;
  const char* identifier = PopIdentifier(*korv_, &word, 1);
  return identifier && SendIntoGame(*korv_, this, saved, identifier, game::kFindObject);
}

uint32_t FUNCHASEQUIPED::GetAddress() { return korv_->ImageBase() + game::kFindObjectDone; }

bool FUNCHASEQUIPED::OnBreak() {
  const uint32_t object = korv_->GetContext().Get(ThreadContext::kEax);
  korv_->SetContext(saved);
  GAMEDATA game(*korv_);
  // The second breakpoint is planted before CallGame because its stop lies inside the function
  // being called. If any step fails, 0 is pushed so that the script still gets its one result.
  if (!object || !game.WriteWord(game.Global(game::kTextArgument), object) || !korv_->SetPendingBreakpoint(&part2_)) {
    return korv_->Push(0);
  }
  return CallGame(korv_, game::kGameHasItemEquipped);
}

uint32_t FUNCPLACEATPART2::GetAddress() { return machine->ImageBase() + game::kPlaceAtDone; }

bool FUNCPLACEATPART2::OnBreak() { return machine->Push(machine->GetContext().Get(ThreadContext::kEsi)); }

FUNCPLACEAT::FUNCPLACEAT(KORVMACHINE* machine)
    : FUNCEXTENDER(machine), HWBREAKPOINT(machine), korv_(machine), part2_(machine) {}

bool FUNCPLACEAT::Execute() {
  uint32_t word = 0;
  const char* identifier = PopIdentifier(*korv_, &word, 1);
  return identifier && SendIntoGame(*korv_, this, saved, identifier, game::kFindObject);
}

uint32_t FUNCPLACEAT::GetAddress() { return korv_->ImageBase() + game::kFindObjectDone; }

bool FUNCPLACEAT::OnBreak() {
  const uint32_t object = korv_->GetContext().Get(ThreadContext::kEax);
  korv_->SetContext(saved);
  GAMEDATA game(*korv_);
  const uint32_t vector = game.Global(game::kVectorArgument);
  // One object is asked for, and the vector argument holds no position here but distance 256,
  // direction 1 and height 0, in that order.
  if (!object || !game.WriteWord(game.Global(game::kTextArgument), object) ||
      !game.WriteWord(game.Global(game::kCountArgument), 1) || !game.WriteFloat(vector, kPlaceDistance) ||
      !game.WriteFloat(vector + 4, kPlaceDirection) || !game.WriteFloat(vector + 8, kPlaceHeight) ||
      !korv_->SetPendingBreakpoint(&part2_)) {
    return korv_->Push(0);
  }
  return CallGame(korv_, game::kGamePlaceAt);
}

bool AddGameLookupFunctions(KORVMACHINE& m) {
  using namespace game_lookup_opcodes;
  bool ok = AddFunction<FUNCGETREF>(m, kGetRef);
  ok &= AddFunction<FUNCADDITEM>(m, kAddItem);
  ok &= AddFunction<FUNCREMOVEITEM>(m, kRemoveItem);
  ok &= AddFunction<FUNCPLACEAT>(m, kPlaceAt);
  ok &= AddFunction<FUNCHASEQUIPED>(m, kHasEquiped);
  return ok;
}
