#pragma once
// Group k: input the script extender injects into what the game reads from its keyboard and
// mouse. The same in both back-ends.
#include "scriptlink/command_decoder.h"

void RunInputCommand(const ScriptCommand& command);
