// The game script machine's opcode table: the plain instructions and the extension
// functions, one object per opcode. Later families slot in here the same way.
#include "vm/functions/actor_functions.h"
#include "vm/functions/file_functions.h"
#include "vm/functions/game_call_functions.h"
#include "vm/functions/game_lookup_functions.h"
#include "vm/functions/inventory_functions.h"
#include "vm/functions/item_functions.h"
#include "vm/functions/keyboard_functions.h"
#include "vm/functions/reference_functions.h"
#include "vm/functions/reference_info_functions.h"
#include "vm/functions/text_functions.h"
#include "vm/instructions/plain_instructions.h"
#include "vm/korv_machine.h"
#include "vm/local_variables.h"

namespace {
// The machine keeps the object only if AddInstruction accepts it. A refused one still belongs to
// this function and is deleted here, so a clash over an opcode leaks nothing.
template <class T>
bool Add(KORVMACHINE& m, uint16_t opcode) {
  INSTRUCTION* instruction = new T(&m);
  if (m.AddInstruction(opcode, instruction)) return true;
  delete instruction;
  return false;
}
}  // namespace

// Every family is tried even after a failure, because &= does not short-circuit as && would; one
// refused opcode turns the result false but does not keep the later families out.
bool AddGameInstructions(KORVMACHINE& m) {
  using namespace local_opcodes;
  bool ok = AddPlainInstructions(m);
  // The plain and the reference form share a class but get an object each, since Decode may leave
  // state in the object that belongs to one opcode.
  ok &= Add<FUNCGETLOCAL>(m, kGetLocal);
  ok &= Add<FUNCGETLOCAL>(m, kGetRefLocal);
  ok &= Add<FUNCSETLOCAL>(m, kSetLocal);
  ok &= Add<FUNCSETLOCAL>(m, kSetRefLocal);
  ok &= AddReferenceFunctions(m);
  ok &= AddReferenceInfoFunctions(m);
  ok &= AddGameCallFunctions(m);
  ok &= AddGameLookupFunctions(m);
  ok &= AddInventoryFunctions(m);
  ok &= AddItemFunctions(m);
  ok &= AddActorFunctions(m);
  ok &= AddFileFunctions(m);
  ok &= AddTextFunctions(m);
  ok &= AddKeyboardFunctions(m);
  return ok;
}
