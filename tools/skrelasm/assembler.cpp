/*
 * Assembles script source into bytes in two passes. The first splits the source into lines, sizes
 * each one from its tokens and gives labels their addresses, so a jump can name a label further
 * down. The second evaluates the operands, checks them against their range and emits the size
 * promised. Errors are gathered, not thrown, so one run can report on many lines; with any error
 * the bytes are dropped. Listing prints the result with addresses beside the source.
 */
#include "assembler.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "opcode_table.h"
#include "source_line.h"

namespace skrelasm {
namespace {

enum class Kind { kEmpty, kOrigin, kInstruction, kU8, kU16, kU32, kText };

// Built by the first pass and read by the second. The size is a promise: the second pass must add
// that many bytes, or later labels would point to the wrong place.
struct Statement {
  int line = 0;
  std::string source;
  SourceLine parsed;
  Kind kind = Kind::kEmpty;
  const Opcode* op = nullptr;
  uint32_t address = 0;
  uint32_t size = 0;
};

using Labels = std::map<std::string, uint32_t>;

// A value: a number, a float, a character, a label, or a sum of numbers and labels.
struct Value {
  // Selects the member that counts: bits for a float, integer otherwise. The integer is 64 bits
  // wide so that a negative or too large sum reaches the range checks in Encode unwrapped.
  bool isFloat = false;
  int64_t integer = 0;
  uint32_t bits = 0;
};

bool ParseInteger(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  const char* p = s.c_str();
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    p += 2;
  }
  // strtoull would accept a sign of its own; signs belong to Evaluate, which splits terms at them.
  if (!*p || *p == '-' || *p == '+') return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = std::strtoull(p, &end, base);
  if (*end || errno == ERANGE || v > 0xFFFFFFFFull) return false;
  out = static_cast<int64_t>(v);
  return true;
}

bool ParseFloat(const std::string& s, uint32_t& bits) {
  std::string body = s;
  // Drops the suffix of "1.5f". The digit test keeps the f of "inf", and the 0x test keeps a hex
  // digit such as the F of 0x1F.
  if (body.size() > 1 && (body.back() == 'f' || body.back() == 'F') && body.find("0x") == std::string::npos &&
      std::isdigit(static_cast<unsigned char>(body[body.size() - 2]))) {
    body.pop_back();
  }
  std::string plain = body[0] == '-' || body[0] == '+' ? body.substr(1) : body;
  bool named = plain == "inf" || plain == "nan";
  // A point or an exponent is required, so "10" stays an integer, while "1e5" and ".5" are floats.
  // Excluding x leaves 0x1E to ParseInteger.
  bool decimal = !plain.empty() && (std::isdigit(static_cast<unsigned char>(plain[0])) || plain[0] == '.') &&
                 plain.find_first_of(".eE") != std::string::npos && plain.find_first_of("xX") == std::string::npos;
  if (!named && !decimal) return false;
  char* end = nullptr;
  float f = std::strtof(body.c_str(), &end);
  if (end == body.c_str() || *end) return false;
  std::memcpy(&bits, &f, 4);
  return true;
}

// Evaluates one operand token; `labels` may still lack labels further down (first pass).
bool Evaluate(const Token& t, const Labels& labels, bool final, Value& v, std::string& error) {
  if (t.kind == Token::kChar) {
    // The cast keeps characters from 0x80 up positive where char is signed.
    v.integer = static_cast<uint8_t>(t.text[0]);
    return true;
  }
  if (t.kind == Token::kText) {
    error = "a text belongs in a .text line; push the label of one instead";
    return false;
  }
  const std::string& s = t.text;
  // Floats are tried before the split at signs, so the plus in "1e+5" is read as part of the
  // exponent.
  if (ParseFloat(s, v.bits)) {
    v.isFloat = true;
    return true;
  }
  // Terms joined by + and -, the first one optionally negated.
  int64_t total = 0;
  size_t i = 0;
  int sign = 1;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) sign = s[i++] == '-' ? -1 : 1;
  // Each round adds one term with the sign before it. With end at 0x20 and start at 0x10,
  // "end-start+2" gives 0x20 - 0x10 + 2 = 0x12.
  for (;;) {
    size_t start = i;
    while (i < s.size() && s[i] != '+' && s[i] != '-') ++i;
    std::string term = s.substr(start, i - start);
    int64_t n = 0;
    if (IsIdentifier(term)) {
      auto found = labels.find(term);
      if (found != labels.end()) {
        n = found->second;
      } else if (final) {
        error = "unknown label '" + term + "'";
        return false;
      }
    } else if (!ParseInteger(term, n)) {
      error = "bad operand '" + s + "': expected a number, a float, 'c' or a label";
      return false;
    }
    total += sign * n;
    if (i >= s.size()) break;
    sign = s[i++] == '-' ? -1 : 1;
  }
  v.integer = total;
  return true;
}

// Accepts both the signed and the unsigned reading of the width: 8 bits take -128 to 255, so -1
// and 0xFF both encode as FF.
bool FitsSigned(int64_t v, int bits) {
  return v >= -(int64_t(1) << (bits - 1)) && v < (int64_t(1) << bits);
}

std::string Hex(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof(text), "0x%llX", static_cast<unsigned long long>(v));
  return text;
}

// Checks a value against its operand's range and gives its bytes.
bool Encode(const Value& v, Operand operand, const std::string& mnemonic, uint32_t& out, std::string& error) {
  int bytes = OperandBytes(operand);
  if (v.isFloat) {
    if (operand != Operand::kImm32) {
      error = "a float fits only a 32-bit operand, not that of '" + mnemonic + "'";
      return false;
    }
    out = v.bits;
    return true;
  }
  // Tested before the plain width check, since 0x9000 would fit 16 bits but lies beyond a short
  // target's reach.
  if (operand == Operand::kTarget16 && (v.integer < 0 || v.integer >= kShortTargetLimit)) {
    error = "target " + Hex(static_cast<uint64_t>(v.integer) & 0xFFFFFFFFull) + " of '" + mnemonic +
            "' is out of range: a short jump or call reaches 0x0 to 0x7FFF; use the long form";
    return false;
  }
  if (operand == Operand::kTarget32 && (v.integer < 0 || v.integer >= kScriptRegionSize)) {
    error = "target " + Hex(static_cast<uint64_t>(v.integer) & 0xFFFFFFFFull) + " of '" + mnemonic +
            "' is out of range: the script region holds 0x0 to 0xFFFF";
    return false;
  }
  if (!FitsSigned(v.integer, bytes * 8)) {
    error = "value " + std::to_string(v.integer) + " does not fit the " + std::to_string(bytes * 8) +
            "-bit operand of '" + mnemonic + "' (" + std::to_string(-(int64_t(1) << (bytes * 8 - 1))) + " to " +
            std::to_string((int64_t(1) << (bytes * 8)) - 1) + ")";
    return false;
  }
  // Keeps the low 32 bits, so -1 becomes 0xFFFFFFFF; Emit then writes only as many low bytes as
  // the operand has.
  out = static_cast<uint32_t>(v.integer);
  return true;
}

void Emit(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Sorts a line into its kind and size; false with `error` when it cannot be.
bool Classify(Statement& s, std::string& error) {
  const std::vector<Token>& t = s.parsed.tokens;
  // A line with only labels, or nothing at all, stays kEmpty with size 0, and Assemble still
  // records its labels.
  if (t.empty()) return true;
  if (t[0].kind != Token::kWord) {
    error = "expected an instruction or a directive, not a literal";
    return false;
  }
  const std::string& word = t[0].text;
  size_t operands = t.size() - 1;
  if (word[0] == '.') {
    if (word == ".origin") {
      s.kind = Kind::kOrigin;
      if (operands != 1) error = "'.origin' takes one address";
    } else if (word == ".text") {
      s.kind = Kind::kText;
      if (operands != 1 || t[1].kind != Token::kText) {
        error = "'.text' takes one quoted text";
      } else if (t[1].text.size() > 255) {
        error = "a text literal holds at most 255 characters, this one " + std::to_string(t[1].text.size());
      }
      // One length byte comes before the characters, hence the limit of 255: "abc" takes 4 bytes.
      s.size = operands == 1 ? static_cast<uint32_t>(1 + t[1].text.size()) : 0;
    } else if (word == ".u8" || word == ".u16" || word == ".u32") {
      s.kind = word == ".u8" ? Kind::kU8 : word == ".u16" ? Kind::kU16 : Kind::kU32;
      int each = word == ".u8" ? 1 : word == ".u16" ? 2 : 4;
      if (operands == 0) error = "'" + word + "' takes one or more values";
      s.size = static_cast<uint32_t>(operands * each);
    } else {
      error = "unknown directive '" + word + "' (known: .origin .u8 .u16 .u32 .text)";
    }
    return error.empty();
  }
  s.op = FindMnemonic(word);
  if (!s.op) {
    error = "unknown instruction '" + word + "'";
    return false;
  }
  s.kind = Kind::kInstruction;
  int bytes = OperandBytes(s.op->operand);
  // Two bytes of opcode, as Assemble emits them, then the operand.
  s.size = static_cast<uint32_t>(2 + bytes);
  if (bytes == 0 && operands != 0) error = "'" + word + "' takes no operand";
  if (bytes != 0 && operands != 1) error = "'" + word + "' takes one operand";
  return error.empty();
}

}  // namespace

AsmResult Assemble(std::string_view source, uint32_t origin) {
  AsmResult r;
  std::vector<Statement> statements;
  auto fail = [&](int line, const std::string& message) { r.errors.push_back({line, message}); };

  // First pass: every line's kind and size, so labels further down are known by address.
  size_t start = 0;
  int number = 0;
  bool placed = false;  // any byte or label so far
  Labels labels;
  std::map<std::string, int> labelLines;
  uint32_t address = origin;
  // The <= gives empty source, or the part after a final newline, a line of its own. The loop ends
  // because the last line sets start to size + 1.
  while (start <= source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string_view::npos) end = source.size();
    Statement s;
    s.line = ++number;
    s.source = std::string(source.substr(start, end - start));
    while (!s.source.empty() && (s.source.back() == '\r' || s.source.back() == ' ' || s.source.back() == '\t'))
      s.source.pop_back();
    start = end + 1;
    s.parsed = SplitLine(s.source);
    std::string error = s.parsed.error;
    if (error.empty()) Classify(s, error);
    if (!error.empty()) {
      fail(s.line, error);
      continue;
    }
    if (s.kind == Kind::kOrigin) {
      Value v;
      if (placed) {
        fail(s.line, "'.origin' must come before the first label or byte");
      } else if (!Evaluate(s.parsed.tokens[1], labels, true, v, error) || v.isFloat) {
        fail(s.line, error.empty() ? "'.origin' takes an address" : error);
      } else if (v.integer < 0 || v.integer >= kScriptRegionSize) {
        fail(s.line, "origin " + Hex(static_cast<uint64_t>(v.integer) & 0xFFFFFFFFull) +
                         " is outside the script region (0x0 to 0xFFFF)");
      } else {
        // Moves both the address of the next byte and the origin reported in the result. Labels on
        // the same line are recorded afterwards, so they get the new address.
        address = origin = static_cast<uint32_t>(v.integer);
      }
    }
    for (const std::string& label : s.parsed.labels) {
      placed = true;
      auto first = labelLines.find(label);
      if (first != labelLines.end()) {
        fail(s.line, "label '" + label + "' is already defined on line " + std::to_string(first->second));
        continue;
      }
      labels[label] = address;
      labelLines[label] = s.line;
    }
    if (s.size) placed = true;
    s.address = address;
    address += s.size;
    statements.push_back(std::move(s));
  }
  r.origin = origin;
  // address is one past the last byte, so code that ends exactly at the region's size still fits.
  if (static_cast<uint64_t>(address) > kScriptRegionSize) {
    fail(number, "the code runs past the end of the 64 KiB script region (it ends at " + Hex(address) + ")");
  }

  // Second pass: the values, now that every label is known.
  for (const Statement& s : statements) {
    // offset counts from the first emitted byte, address from the start of the script region; they
    // differ by the origin.
    ListedLine listed{s.line, s.address, r.bytes.size(), 0, s.source};
    const std::vector<Token>& t = s.parsed.tokens;
    std::string error;
    switch (s.kind) {
      case Kind::kEmpty:
      case Kind::kOrigin:
        break;
      case Kind::kText:
        r.bytes.push_back(static_cast<uint8_t>(t[1].text.size()));
        r.bytes.insert(r.bytes.end(), t[1].text.begin(), t[1].text.end());
        break;
      case Kind::kU8:
      case Kind::kU16:
      case Kind::kU32: {
        int each = s.kind == Kind::kU8 ? 1 : s.kind == Kind::kU16 ? 2 : 4;
        Operand operand = each == 1 ? Operand::kImm8 : each == 2 ? Operand::kImm16 : Operand::kImm32;
        // Stops at the first bad value, so a line reports one error.
        for (size_t i = 1; i < t.size() && error.empty(); ++i) {
          Value v;
          uint32_t bits = 0;
          if (Evaluate(t[i], labels, true, v, error) && Encode(v, operand, t[0].text, bits, error)) {
            Emit(r.bytes, bits, each);
          }
        }
        break;
      }
      case Kind::kInstruction: {
        Emit(r.bytes, s.op->code, 2);
        int bytes = OperandBytes(s.op->operand);
        if (bytes) {
          Value v;
          uint32_t bits = 0;
          if (Evaluate(t[1], labels, true, v, error) && Encode(v, s.op->operand, s.op->mnemonic, bits, error)) {
            Emit(r.bytes, bits, bytes);
          }
        }
        break;
      }
    }
    // If the second of three .u16 values is bad, only 2 of 6 bytes were added; filling up to 6
    // keeps offset and address in step for later lines.
    if (!error.empty()) {
      fail(s.line, error);
      // Keep the addresses of the lines after it.
      r.bytes.resize(listed.offset + s.size, 0);
    }
    listed.size = r.bytes.size() - listed.offset;
    r.lines.push_back(std::move(listed));
  }
  // The first pass reports in order, the second too; merge them by line.
  std::stable_sort(r.errors.begin(), r.errors.end(),
                   [](const AsmError& a, const AsmError& b) { return a.line < b.line; });
  r.ok = r.errors.empty();
  // The lines stay with their sizes and offsets, so a reader of bytes must check that it isn't
  // empty, as Listing does.
  if (!r.ok) r.bytes.clear();
  return r;
}

std::string FormatError(std::string_view fileName, const AsmError& error) {
  return std::string(fileName) + "(" + std::to_string(error.line) + "): " + error.message;
}

std::string Listing(const AsmResult& result) {
  std::string out;
  char row[64];
  for (const ListedLine& l : result.lines) {
    if (l.source.empty() && l.size == 0) continue;
    size_t shown = 0;
    // Eight bytes a row, with the source on the first one only. A line without bytes, such as a
    // lone label, still gets its row; 11 bytes give two rows, the second at address + 8.
    do {
      std::snprintf(row, sizeof(row), "%04X ", static_cast<unsigned>(l.address + shown));
      out += row;
      std::string bytes;
      for (size_t i = shown; i < l.size && i < shown + 8; ++i) {
        std::snprintf(row, sizeof(row), " %02X", result.bytes.empty() ? 0 : result.bytes[l.offset + i]);
        bytes += row;
      }
      // Eight bytes at three characters each, plus one space: shorter rows are padded so the
      // source column lines up.
      bytes.resize(25, ' ');
      out += bytes;
      if (shown == 0) out += "  " + l.source;
      while (!out.empty() && out.back() == ' ') out.pop_back();
      out += '\n';
      shown += 8;
    } while (shown < l.size);
  }
  return out;
}

}  // namespace skrelasm
