/*
 * Turns script source into machine bytes through skrelasm. Assemble hands the first error back as
 * text, while Bytes prints it and aborts, so its callers need no check.
 */
#include "script_assembler.h"

#include <cstdio>
#include <cstdlib>

#include "assembler.h"

namespace scriptasm {

Result Assemble(const std::string& source) {
  skrelasm::AsmResult r = skrelasm::Assemble(source);
  Result out;
  out.bytes = r.bytes;
  if (!r.ok) out.error = "line " + std::to_string(r.errors[0].line) + ": " + r.errors[0].message;
  return out;
}

std::vector<uint8_t> Bytes(const std::string& source) {
  Result r = Assemble(source);
  if (!r.error.empty()) {
    std::fprintf(stderr, "assembler: %s\n", r.error.c_str());
    std::abort();
  }
  return r.bytes;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
  std::string out;
  // Two hex digits plus the terminating zero that snprintf writes.
  char two[3];
  for (uint8_t b : bytes) {
    std::snprintf(two, sizeof(two), "%02x", b);
    out += two;
  }
  return out;
}

}  // namespace scriptasm
