#pragma once
// Effects as each build of the proxy loads them. The Direct3D 8 builds read effect text with
// our D3DX 8; the Direct3D 9 builds read it with the platform's D3DX 9, which under Wine cannot
// compile text but loads the compiled form, so for those builds a test installs the text
// compiled (the shipped and test effects are compiled at build time, in effects9/).
#include <string>

#include "test_support/files.h"

namespace dvtest {

// "dx9-full" and "dx9-reduced".
bool IsD3D9Variant(const std::string& variant);
// The bytes of the effect file for the build: the text itself, or its compiled form (a text
// that does not compile fails the calling test).
Bytes EffectFileBytes(const std::string& variant, const std::string& text);
bool WriteEffect(const std::string& path, const std::string& variant, const std::string& text);
// The compiled effects made at build time, Windows path: effects9\default (the shipped chain),
// effects9\distantland, effects9\tests (tests/shader_chain/effects).
std::string CompiledEffects(const std::string& group);

}  // namespace dvtest
