/*
 * Edits a copy of the thread's context and hands it back through SetContext, leaving the other
 * registers alone.
 */
#include "vm/func_extender.h"

#include "vm/game_addresses.h"
#include "vm/korv_machine.h"

bool FUNCEXTENDER::CallGame(KORVMACHINE* m, uint16_t gameFunctionIndex) {
  ThreadContext context = m->GetContext();
  context.Set(ThreadContext::kEdx, gameFunctionIndex);
  context.Set(ThreadContext::kEip, m->ImageBase() + game::kGameFunctionDispatch);
  m->SetContext(context);
  return true;
}
