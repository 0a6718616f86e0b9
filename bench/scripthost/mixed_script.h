#pragma once
// The mixed benchmark script: blocks of extension functions as game scripts use them, one
// block per family, repeated to a fixed number of extender instructions, with the world
// the double needs to answer them.
#include <string>

// The script's source (function names as in function_script.h), exactly instructions long.
std::string MixedScriptSource(int instructions);
// Scenario lines that lay out the world the script reads.
std::string MixedScriptWorld();
