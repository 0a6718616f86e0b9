/*
 * Chains ParseEffect, WriteEffect and CheckEffect and stops at the first that fails, so `bytes` is
 * filled only when `ok` is true. A parse error is passed on unchanged, while later errors get the
 * file name put in front.
 */
#include "fx2_compile.h"

#include "fx2_check.h"
#include "fx2_writer.h"

namespace fx2 {

CompileResult CompileEffect(std::string_view text, std::string_view fileName, const d3dx8pure::ShaderAssembler& assemble) {
  CompileResult result;
  d3dx8pure::EffectParseResult parsed = d3dx8pure::ParseEffect(text, fileName, assemble);
  if (!parsed.ok) {
    result.error = parsed.error;
    return result;
  }
  WriteResult written = WriteEffect(parsed.effect);
  if (!written.ok) {
    result.error = std::string(fileName) + ": " + written.error;
    return result;
  }
  std::string fault = CheckEffect(written.bytes.data(), written.bytes.size());
  if (!fault.empty()) {
    // The writer made something the reader would trip over: nothing is written then.
    result.error = std::string(fileName) + ": the compiled effect failed its check: " + fault;
    return result;
  }
  // Moved only now, because the check above still reads written.bytes.
  result.bytes = std::move(written.bytes);
  result.ok = true;
  return result;
}

}  // namespace fx2
