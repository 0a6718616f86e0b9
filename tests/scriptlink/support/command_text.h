#pragma once
// Command bytes written as text, for tests and the test pipe client. Words separated by
// spaces: "f:1.5" a float, "w:5" a u16, "i:-3" an s16, "u:0x10" a u32, "s:name" a string and
// its NUL ("s:" alone is the empty string), "x:0a0b" raw bytes in hex, "c:N:ch" N copies of
// the character ch; any other word is its own characters ("ze", "Hp"). Pure code.
#include <cstdint>
#include <string>
#include <vector>

#include "scriptlink/command_decoder.h"

namespace linktest {

using Bytes = std::vector<uint8_t>;

// False (and out incomplete) on a word it cannot read.
bool EncodeCommandText(const std::string& text, Bytes& out);
Bytes Encode(const std::string& text);  // aborts the test program on a bad word

// A decoded command as text: group and code ("_" for a zero code), then the strings in
// quotes up to the last non-empty one, the floats up to the last non-zero one, u32 and s16
// when non-zero. "Hp \"a\" 1 2", "zi", "r_".
std::string Describe(const ScriptCommand& c);

std::string Hex(const uint8_t* data, size_t n);

}  // namespace linktest
