/*
 * Turns effect source into what a variant loads: plain text, or compiled bytes for names starting
 * with "dx9".
 */
#include "test_support/effect_files.h"

#include <gtest/gtest.h>

#include "d3dx9_assembler.h"
#include "fx2_compile.h"
#include "test_support/paths.h"

namespace dvtest {

bool IsD3D9Variant(const std::string& variant) { return variant.rfind("dx9", 0) == 0; }

Bytes EffectFileBytes(const std::string& variant, const std::string& text) {
  if (!IsD3D9Variant(variant)) return Bytes(text.begin(), text.end());
  fx2::CompileResult r = fx2::CompileEffect(text, "test effect", fx2::AssembleWithD3DX9);
  // A failed compile marks the test failed but does not stop it, so callers still receive whatever
  // bytes the result holds.
  EXPECT_TRUE(r.ok) << r.error;
  return r.bytes;
}

bool WriteEffect(const std::string& path, const std::string& variant, const std::string& text) {
  return WriteBytes(path, EffectFileBytes(variant, text));
}

std::string CompiledEffects(const std::string& group) { return BuildPath("effects9\\" + group); }

}  // namespace dvtest
