/*
 * Passes the source unchanged to Bytes, so an assembly error aborts.
 */
#include "function_script.h"

#include "script_assembler.h"

namespace scriptasm {

std::vector<uint8_t> BytesWithFunctions(const std::string& source) { return Bytes(source); }

}  // namespace scriptasm
