/*
 * Holds the effect compiler's message texts as shared constants. They are pointers to string
 * literals, which last for the whole run, so a holder such as LexError can keep the bare pointer
 * without copying or freeing it. Being inline, each constant is one object across all the sources
 * that include it.
 */
#pragma once
// Every text the effect compiler reports; tests compare against these. A message is written as
// "<file>(<line>): <text>".

namespace d3dx8pure::effect_messages {
inline constexpr const char* kMemoryFileName = "memory";
inline constexpr const char* kExpectedTopLevel = "expected a parameter type or 'technique'";
inline constexpr const char* kExpectedName = "expected a name";
inline constexpr const char* kExpectedPass = "expected 'pass' or '}'";
inline constexpr const char* kExpectedState = "expected a state name or '}'";
inline constexpr const char* kExpectedValue = "expected a value";
inline constexpr const char* kExpectedNumber = "expected a number";
// Differs from kIndexRange, which is about an index outside the limits rather than one that is
// absent.
inline constexpr const char* kExpectedIndex = "expected a state index";
inline constexpr const char* kExpectedBrace = "expected '{'";
inline constexpr const char* kExpectedParameterValue = "expected a value for the parameter type";
inline constexpr const char* kUnknownState = "unknown state";
inline constexpr const char* kUnknownValue = "unknown value";
inline constexpr const char* kUnknownParameter = "unknown parameter";
inline constexpr const char* kDuplicateName = "name already defined";
inline constexpr const char* kIndexRange = "state index out of range";
inline constexpr const char* kWrongParameterType = "parameter type does not fit the state";
inline constexpr const char* kTooManyValues = "too many values";
inline constexpr const char* kExpectedVertexShader = "expected decl { } asm { vs.1.x }, an FVF or NULL";
// Unlike the vertex shader text above, this one offers neither a decl block nor an FVF.
inline constexpr const char* kExpectedPixelShader = "expected asm { ps.1.x } or NULL";
inline constexpr const char* kWrongShaderKind = "shader of the wrong kind";
inline constexpr const char* kBadDeclaration = "expected a stream declaration entry";
inline constexpr const char* kUnterminatedString = "unterminated string";
inline constexpr const char* kUnterminatedBlock = "unterminated block";
inline constexpr const char* kUnterminatedComment = "unterminated comment";
inline constexpr const char* kUnexpectedCharacter = "unexpected character";
}  // namespace d3dx8pure::effect_messages
