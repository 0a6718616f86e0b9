/*
 * Fixed wording for the errors of the shader assembler and its preprocessor, kept free of line
 * numbers because AsmError carries the line separately and FormatAsmError joins the two. Being
 * inline constexpr, the constants can be included from several sources without duplicate
 * definitions. They are plain pointers, so compare their text, for example through std::string; ==
 * between two pointers compares addresses.
 */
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
// The range depends on the version: r5 exists in ps.1.4 (r0-r5) but not in ps.1.3 (r0-r1).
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
// The limit is 4 up to ps.1.3, but 6 in each phase of ps.1.4.
inline constexpr const char* kTooManyTexture = "too many texture instructions";
inline constexpr const char* kTooManyArithmetic = "too many arithmetic instructions";
// Matrix macros count by row: 32 m4x4 at four slots each already fill a vertex shader's 128.
inline constexpr const char* kTooManySlots = "too many instruction slots";
inline constexpr const char* kTooManyConstantReads = "more than one constant register read";
inline constexpr const char* kUnexpected = "unexpected character";
// The preprocessor's.
inline constexpr const char* kUnknownDirective = "unknown preprocessor directive";
inline constexpr const char* kBadDefine = "invalid #define";
inline constexpr const char* kBadInclude = "invalid #include";
inline constexpr const char* kIncludeNotFound = "cannot open include file";
inline constexpr const char* kIncludeTooDeep = "includes nested too deep";
inline constexpr const char* kBadCondition = "invalid #if expression";
// Three directives share this text, so the reported line has to tell which one was unmatched.
inline constexpr const char* kUnbalancedConditional = "#else, #elif or #endif without #if";
inline constexpr const char* kUnterminatedConditional = "#if without #endif";
inline constexpr const char* kBadMacroCall = "invalid macro arguments";
inline constexpr const char* kTooLarge = "preprocessed source too large";
inline constexpr const char* kErrorDirective = "#error";
}  // namespace d3dx8pure::asm_messages
