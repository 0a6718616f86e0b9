// The script effect table does not exist yet in this library: every slot is free and no
// script effect runs as a fullscreen pass. The script overlay resources replace this file.
#include "graphics/shader_chain.h"

int scriptShadersActive;

ScriptEffectView ScriptEffectSlot(int) { return ScriptEffectView{nullptr, false}; }
