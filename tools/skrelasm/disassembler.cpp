/*
 * Turns script bytes into source text in three passes over one list of items. The first cuts the
 * bytes into instructions and single raw bytes and notes the offset where each begins. The second
 * collects the jump and call targets that fall on such an offset. The third prints, and needs the
 * complete label set beforehand, because a forward jump names a line not yet written and a label
 * also breaks a run of raw bytes.
 */
#include "disassembler.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "opcode_table.h"

namespace skrelasm {
namespace {

// size counts the two opcode bytes as well as the operand. operand is kept zero-extended as read,
// so users apply the sign themselves where the operand kind has one.
struct Item {
  size_t offset;
  size_t size;
  const Opcode* op;  // null: raw bytes
  uint32_t operand;
};

// Little-endian: the bytes 01 38 give 0x3801. There is no bounds check here, so the caller must
// know that at + bytes stays inside b.
uint32_t Read(const std::vector<uint8_t>& b, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
  return v;
}

// One byte 0xFF becomes -1 and two bytes 0xFFFE become -2; other widths just reinterpret the 32
// bits.
int32_t SignExtend(uint32_t v, int bytes) {
  if (bytes == 1) return static_cast<int8_t>(v);
  if (bytes == 2) return static_cast<int16_t>(v);
  return static_cast<int32_t>(v);
}

bool IsTarget(Operand o) { return o == Operand::kTarget16 || o == Operand::kTarget32; }

// A 32-bit value that reads better as a float: one in a plain range whose shortest
// form gives back the same bits.
bool AsFloat(uint32_t bits, std::string& text) {
  float f;
  std::memcpy(&f, &bits, 4);
  float a = std::fabs(f);
  // Written as a negated range so that a NaN, which fails both comparisons, is refused too. Zero
  // and small integers also fail: the bits of 5 are a float near 7e-45, so push 5 stays an
  // integer.
  if (!(a >= 1e-3f && a <= 1e6f)) return false;
  char buffer[32];
  std::snprintf(buffer, sizeof(buffer), "%.9g", static_cast<double>(f));
  // Tries ever more digits until the text reads back to identical bits. For 0x40200000 one digit
  // gives "2", which differs, and two give "2.5", which is kept. Nine digits are enough for any
  // float, so the first buffer is a sound fallback.
  for (int digits = 1; digits <= 9; ++digits) {
    char shorter[32];
    std::snprintf(shorter, sizeof(shorter), "%.*g", digits, static_cast<double>(f));
    float back = std::strtof(shorter, nullptr);
    if (std::memcmp(&back, &f, 4) == 0) {
      std::strcpy(buffer, shorter);
      break;
    }
  }
  text = buffer;
  // A whole number such as "3" needs the ".0", or it would read as the integer 3 instead of the
  // bits of 3.0.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return true;
}

std::string Label(uint32_t address) {
  char text[16];
  std::snprintf(text, sizeof(text), "L%04X", static_cast<unsigned>(address));
  return text;
}

std::string Comment(const std::vector<uint8_t>& b, uint32_t address, const Item& item) {
  char text[16];
  std::snprintf(text, sizeof(text), "# %04X ", static_cast<unsigned>(address));
  std::string out = text;
  for (size_t i = 0; i < item.size; ++i) {
    std::snprintf(text, sizeof(text), " %02X", b[item.offset + i]);
    out += text;
  }
  if (!item.op) {
    out += "  |";
    for (size_t i = 0; i < item.size; ++i) {
      unsigned char c = b[item.offset + i];
      out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
    }
    out += "|";
  }
  return out;
}

}  // namespace

std::string Disassemble(const std::vector<uint8_t>& b, uint32_t origin) {
  // Instructions where a known opcode and all its operand bytes are there, raw bytes elsewhere.
  std::vector<Item> items;
  std::set<size_t> starts;
  for (size_t p = 0; p < b.size();) {
    starts.insert(p);
    // The length test comes first so that Read never runs past the end when a single byte is left.
    const Opcode* op = p + 2 <= b.size() ? FindOpcode(static_cast<uint16_t>(Read(b, p, 2))) : nullptr;
    int n = op ? OperandBytes(op->operand) : 0;
    if (op && p + 2 + n <= b.size()) {
      items.push_back({p, static_cast<size_t>(2 + n), op, n ? Read(b, p + 2, n) : 0});
      p += 2 + n;
    } else {
      items.push_back({p, 1, nullptr, 0});
      // An unknown opcode has no known length, so decoding moves on by one byte and tries again:
      // 05 01 38 gives a raw 05, then a possible call at the next offset.
      ++p;
    }
  }
  // The end counts as a start, so a jump to just past the last byte can have a label too.
  starts.insert(b.size());

  // Targets that land where a line starts get labels.
  std::set<uint32_t> labels;
  for (const Item& item : items) {
    if (!item.op || !IsTarget(item.op->operand)) continue;
    int64_t target = SignExtend(item.operand, OperandBytes(item.op->operand));
    // A 32-bit target is an unsigned address; the sign extension above is meant for the short
    // form.
    if (item.op->operand == Operand::kTarget32) target = item.operand;
    // Signed 64-bit arithmetic keeps a target below the origin negative: with origin 0x120, target
    // 0x100 gives -0x20 and is refused instead of wrapping.
    int64_t offset = target - static_cast<int64_t>(origin);
    if (offset >= 0 && offset <= static_cast<int64_t>(b.size()) && starts.count(static_cast<size_t>(offset)))
      labels.insert(static_cast<uint32_t>(target));
  }

  std::string out;
  char text[64];
  std::snprintf(text, sizeof(text), "# %zu bytes from 0x%04X\n", b.size(), static_cast<unsigned>(origin));
  out += text;
  if (origin) {
    std::snprintf(text, sizeof(text), ".origin 0x%X\n", static_cast<unsigned>(origin));
    out += text;
  }
  auto line = [&](const std::string& statement, const std::string& comment) {
    std::string l = "    " + statement;
    if (l.size() < 36) l.resize(36, ' ');
    out += l + "  " + comment + "\n";
  };
  for (size_t i = 0; i < items.size();) {
    uint32_t address = origin + static_cast<uint32_t>(items[i].offset);
    if (labels.count(address)) out += Label(address) + ":\n";
    if (!items[i].op) {
      // A run of raw bytes, broken at labels and after eight bytes.
      Item run = items[i];
      std::string statement = ".u8";
      size_t j = i;
      // The first byte is taken without a test, since its own label was printed just above; the
      // conditions decide whether the next byte may join.
      do {
        std::snprintf(text, sizeof(text), " 0x%02X", b[items[j].offset]);
        statement += text;
        ++j;
      } while (j < items.size() && !items[j].op && j - i < 8 &&
               !labels.count(origin + static_cast<uint32_t>(items[j].offset)));
      run.size = j - i;
      line(statement, Comment(b, address, run));
      i = j;
      continue;
    }
    const Item& item = items[i];
    std::string statement = item.op->mnemonic;
    int n = OperandBytes(item.op->operand);
    if (IsTarget(item.op->operand)) {
      // A short target of 0xFFF0 extends to 0xFFFFFFF0, which is far over the limit and so ends up
      // in the raw byte branch.
      uint32_t target = item.op->operand == Operand::kTarget16 ? static_cast<uint32_t>(SignExtend(item.operand, 2))
                                                               : item.operand;
      uint32_t limit = item.op->operand == Operand::kTarget16 ? kShortTargetLimit : kScriptRegionSize;
      if (labels.count(target)) {
        statement += " " + Label(target);
      } else if (target < limit) {
        std::snprintf(text, sizeof(text), " 0x%X", static_cast<unsigned>(target));
        statement += text;
      } else {
        // A target the assembler would refuse: kept as its bytes.
        statement = ".u8";
        for (size_t k = 0; k < item.size; ++k) {
          std::snprintf(text, sizeof(text), " 0x%02X", b[item.offset + k]);
          statement += text;
        }
        std::snprintf(text, sizeof(text), "  (%s to 0x%X, out of range)", item.op->mnemonic, static_cast<unsigned>(target));
        line(statement, Comment(b, address, item) + text);
        ++i;
        continue;
      }
    } else if (n) {
      std::string asFloat;
      if (item.op->operand == Operand::kImm32 && AsFloat(item.operand, asFloat)) {
        statement += " " + asFloat;
      } else {
        // Signed decimal at the operand's own width, so pushb with byte 0xFF prints -1.
        statement += " " + std::to_string(SignExtend(item.operand, n));
      }
    }
    line(statement, Comment(b, address, item));
    ++i;
  }
  // No item begins at the end offset, so the loop cannot print this label.
  if (labels.count(origin + static_cast<uint32_t>(b.size()))) out += Label(origin + static_cast<uint32_t>(b.size())) + ":\n";
  return out;
}

}  // namespace skrelasm
