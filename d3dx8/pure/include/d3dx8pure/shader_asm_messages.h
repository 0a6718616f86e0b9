#pragma once
// Every text the shader assembler reports; tests compare against these.

namespace d3dx8pure::asm_messages {
inline constexpr const char* kExpectedVersion =
    "expected a shader version (vs.1.0, vs.1.1, ps.1.0 to ps.1.4)";
inline constexpr const char* kUnknownInstruction = "unknown instruction";
inline constexpr const char* kNotInVersion = "instruction not allowed in this shader version";
inline constexpr const char* kExpectedComma = "expected ','";
inline constexpr const char* kExpectedRegister = "expected a register";
inline constexpr const char* kExpectedNumber = "expected a number";
inline constexpr const char* kUnknownRegister = "unknown register";
inline constexpr const char* kRegisterRange = "register number out of range";
inline constexpr const char* kBadDestination = "register cannot be written";
inline constexpr const char* kBadSource = "register cannot be read";
inline constexpr const char* kBadWriteMask = "invalid write mask";
inline constexpr const char* kBadSwizzle = "invalid swizzle";
inline constexpr const char* kBadModifier = "invalid modifier";
inline constexpr const char* kBadRelative = "invalid relative address (expected c[a0.x + n])";
inline constexpr const char* kBadCoissue = "invalid co-issue";
inline constexpr const char* kBadPhase = "phase only once, in ps.1.4";
inline constexpr const char* kTextureAfterArithmetic =
    "texture instruction after an arithmetic instruction";
inline constexpr const char* kTooManyTexture = "too many texture instructions";
inline constexpr const char* kTooManyArithmetic = "too many arithmetic instructions";
inline constexpr const char* kTooManySlots = "too many instruction slots";
inline constexpr const char* kTooManyConstantReads = "more than one constant register read";
inline constexpr const char* kUnexpected = "unexpected character";
}  // namespace d3dx8pure::asm_messages
