// Fuzz target: any text through the assembler; what assembles must come back unchanged
// through the disassembler, and any bytes must survive disassembly and assembly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "assembler.h"
#include "disassembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  skrelasm::AsmResult r = skrelasm::Assemble(text);
  skrelasm::Listing(r);
  if (r.ok && skrelasm::Assemble(skrelasm::Disassemble(r.bytes, r.origin)).bytes != r.bytes) std::abort();
  std::vector<uint8_t> bytes(data, data + size);
  if (size <= 0x10000 && skrelasm::Assemble(skrelasm::Disassemble(bytes)).bytes != bytes) std::abort();
  return 0;
}
