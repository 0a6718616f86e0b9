/*
 * Converts between script values and text under one small format language: Build pops arguments
 * and writes text, and Parse reads text back into a list of words. Both step through the format
 * with Scan, which measures a directive and sorts it into a kind, so they agree on where each one
 * ends. Count walks the format the same way to find how many values it stores, and Parse sizes its
 * result from that. A letter that IsValueLetter accepts therefore needs a storing case in Parse as
 * well as a case in Carry.
 */
#include "vm/functions/format_language.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vm/text_values.h"

namespace format {
namespace {

// A width or precision is a count of characters; anything longer than a text can be is
// as good as infinite.
constexpr uint32_t kNumberCap = 0x7FFFFFFF;
// More decimals than a float can carry only add zeros.
constexpr uint32_t kMaxDecimals = 60;

enum class Kind { Percent, Letter, Dot, End };

struct Directive {
  Kind kind = Kind::Letter;
  char letter = 0;  // lower case
  bool hasPrecision = false;
  uint32_t width = 0, precision = 0;
  size_t length = 0;  // from the '%' through the letter (or the '.', or to the end)
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

uint32_t AddDigit(uint32_t n, char c) {
  uint32_t d = static_cast<uint32_t>(c - '0');
  // The test comes before the multiplication so the number sticks at the cap instead of wrapping:
  // 214748364 followed by 7 gives 2147483647, and followed by 8 gives the cap.
  return n > (kNumberCap - d) / 10 ? kNumberCap : n * 10 + d;
}

// p points at a '%'.
Directive Scan(const char* p) {
  Directive d;
  if (p[1] == '%') {
    d.kind = Kind::Percent;
    d.length = 2;
    return d;
  }
  size_t i = 1;
  for (; IsDigit(p[i]); ++i) d.width = AddDigit(d.width, p[i]);
  if (p[i] == '.') {
    // A dot without a digit ends the directive at the dot, so in "%.s" the s is ordinary text.
    if (!IsDigit(p[i + 1])) {
      d.kind = Kind::Dot;
      d.length = i + 1;
      return d;
    }
    d.hasPrecision = true;
    for (++i; IsDigit(p[i]); ++i) d.precision = AddDigit(d.precision, p[i]);
  }
  if (p[i] == '\0') {
    d.kind = Kind::End;
    d.length = i;
    return d;
  }
  d.letter = Lower(p[i]);
  d.length = i + 1;
  return d;
}

bool IsValueLetter(char c) { return c == 'd' || c == 'f' || c == 'h' || c == 'l' || c == 's'; }

class Output {
 public:
  Output(std::string& text, size_t limit) : text_(text), limit_(limit) {}
  void Put(char c) {
    if (text_.size() < limit_) text_.push_back(c);
  }
  void Put(const char* s, size_t n) {
    for (size_t i = 0; i < n && s[i]; ++i) Put(s[i]);
  }
  void Put(const char* s) { Put(s, std::strlen(s)); }
  bool Full() const { return text_.size() >= limit_; }

 private:
  std::string& text_;
  size_t limit_;
};

// Carries out a directive with a known letter; false for any other letter.
bool Carry(const Directive& d, Arguments& args, Output& out, int& count) {
  // Large enough for the longest float: a sign, 39 digits, the point and 60 decimals make 101
  // characters and the zero.
  char number[128];
  switch (d.letter) {
    case 'd': {
      uint32_t v;
      // With no argument to pop, the directive writes nothing and is not counted, but true is
      // still returned so that Build does not print it as an unknown letter.
      if (!args.PopInteger(v)) return true;
      std::snprintf(number, sizeof(number), "%ld", static_cast<long>(static_cast<int32_t>(v)));
      out.Put(number);
      break;
    }
    case 'h': {
      uint32_t v;
      if (!args.PopInteger(v)) return true;
      std::snprintf(number, sizeof(number), "%lx", static_cast<unsigned long>(v));
      out.Put(number);
      break;
    }
    case 'f': {
      float v;
      if (!args.PopFloat(v)) return true;
      int decimals = static_cast<int>(d.hasPrecision ? (d.precision < kMaxDecimals ? d.precision : kMaxDecimals) : 6);
      std::snprintf(number, sizeof(number), "%.*f", decimals, static_cast<double>(v));
      out.Put(number);
      break;
    }
    case 'l': {
      uint32_t v;
      if (!args.PopInteger(v)) return true;
      const char code[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                            static_cast<char>(v >> 24)};
      // The low byte comes first and Put stops at a zero byte, so 0x00434241 prints "ABC".
      out.Put(code, 4);
      break;
    }
    case 's': {
      const char* text = nullptr;
      if (!args.PopText(text)) return true;
      if (text) {
        size_t length = std::strlen(text);
        // Here the width is the number of characters to skip: "%2.3s" with "abcdef" writes "cde".
        // A width at or past the end writes nothing.
        if (d.width < length) out.Put(text + d.width, d.hasPrecision ? d.precision : length);
      }
      break;
    }
    case 'n':
      out.Put("\r\n");
      break;
    case 'q':
      out.Put('"');
      break;
    default:
      return false;
  }
  ++count;
  return true;
}

}  // namespace

Built Build(const char* format, uint32_t size, Arguments& args) {
  Built built;
  if (!format || size == 0) return built;
  // One character of size is kept back for the caller's closing zero.
  Output out(built.text, size - 1);
  int count = 0;
  const char* p = format;
  while (*p && !out.Full()) {
    if (*p != '%') {
      out.Put(*p++);
      continue;
    }
    Directive d = Scan(p);
    switch (d.kind) {
      case Kind::Percent:
        out.Put('%');
        break;
      case Kind::Dot:
        out.Put("%.");
        break;
      case Kind::End:
        // The complement marks the early end while keeping the count: 0 becomes -1 and 2 becomes
        // -3, so the result is negative even when no directive was carried out.
        built.directives = ~count;
        return built;
      case Kind::Letter:
        if (!Carry(d, args, out, count)) {
          out.Put('%');
          // The letter is taken from the format to keep its case, while width and precision are
          // lost: "%5Z" writes "%Z".
          out.Put(p[d.length - 1]);
        }
        break;
    }
    p += d.length;
  }
  built.directives = count;
  return built;
}

Shape Count(const char* format) {
  Shape shape;
  for (const char* p = format; p && *p;) {
    if (*p != '%') {
      ++p;
      continue;
    }
    Directive d = Scan(p);
    if (d.kind == Kind::End) {
      shape.endsInPercent = true;
      break;
    }
    if (d.kind == Kind::Letter && IsValueLetter(d.letter)) ++shape.values;
    p += d.length;
  }
  return shape;
}

namespace {

bool IsHex(char c) { return IsDigit(c) || (Lower(c) >= 'a' && Lower(c) <= 'f'); }
uint32_t HexValue(char c) { return IsDigit(c) ? static_cast<uint32_t>(c - '0') : static_cast<uint32_t>(Lower(c) - 'a' + 10); }

uint32_t FloatBits(float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  return v;
}

// Where a text taken with precision 0 ends: before the first character that can start
// whatever the format expects next. next points just after the s directive.
size_t DelimitedLength(const char* s, const char* next) {
  if (*next == '\0') return std::strlen(s);
  // This also serves "%%" and "%.", whose text in the source starts with the '%' already held in
  // stop.
  char stop = *next;
  if (*next == '%') {
    Directive d = Scan(next);
    if (d.kind == Kind::End) return std::strlen(s);
    if (d.kind == Kind::Letter) {
      size_t n = 0;
      switch (d.letter) {
        case 'd':
        case 'f':
          while (s[n] && s[n] != '-' && !IsDigit(s[n])) ++n;
          return n;
        case 'n':
          // A line end may come without its carriage return.
          while (s[n] && s[n] != '\r' && s[n] != '\n') ++n;
          return n;
        case 'q':
          stop = '"';
          break;
        default:
          // After h, l, s or an unknown letter there is no character to stop at, so the text taken
          // is empty.
          return 0;
      }
    }
  }
  const char* found = std::strchr(s, stop);
  return found ? static_cast<size_t>(found - s) : std::strlen(s);
}

}  // namespace

std::vector<uint32_t> Parse(const char* source, const char* format) {
  const Shape shape = Count(format);
  // Slot 0 is for the result count and the values follow; slots that are never reached stay zero.
  std::vector<uint32_t> slots(shape.values + 1, 0);
  if (!source || !format) return slots;
  const char* s = source;
  const char* f = format;
  uint32_t stored = 0;
  bool formatUsedUp = false;
  auto store = [&](uint32_t v) {
    if (stored < shape.values) slots[++stored] = v;
  };
  for (;;) {
    // The format is tested before the source, so when both run out together the match counts as
    // complete.
    if (*f == '\0' || (*f == '%' && Scan(f).kind == Kind::End)) {
      formatUsedUp = true;
      break;
    }
    if (*s == '\0') break;
    if (*f != '%') {
      if (*f != *s) break;
      ++f;
      ++s;
      continue;
    }
    Directive d = Scan(f);
    // From here f is past the directive, which DelimitedLength relies on to see what follows an s.
    f += d.length;
    if (d.kind == Kind::Percent) {
      if (*s != '%') break;
      ++s;
      continue;
    }
    if (d.kind == Kind::Dot) {
      if (s[0] != '%' || s[1] != '.') break;
      s += 2;
      continue;
    }
    bool matched = true;
    switch (d.letter) {
      case 'd': {
        bool negative = *s == '-';
        if (negative) ++s;
        uint32_t v = 0;
        // Without digits the value is 0 and is still stored; long numbers wrap within 32 bits.
        for (; IsDigit(*s); ++s) v = v * 10 + static_cast<uint32_t>(*s - '0');
        store(negative ? 0u - v : v);
        break;
      }
      case 'f': {
        std::string number;
        if (*s == '-') number += *s++;
        while (IsDigit(*s)) number += *s++;
        if (*s == '.') {
          number += *s++;
          while (IsDigit(*s)) number += *s++;
        }
        // Exponents are not collected: "1e5" stores 1.0 and leaves "e5" for the rest of the
        // format.
        store(FloatBits(std::strtof(number.c_str(), nullptr)));
        break;
      }
      case 'h': {
        uint32_t v = 0;
        // Eight digits fill the 32 bits; a ninth is left in the source.
        for (int i = 0; i < 8 && IsHex(*s); ++i, ++s) v = (v << 4) | HexValue(*s);
        store(v);
        break;
      }
      case 'l': {
        uint32_t v = 0;
        for (int i = 0; i < 4 && *s; ++i, ++s) v |= static_cast<uint32_t>(static_cast<uint8_t>(*s)) << (8 * i);
        store(v);
        break;
      }
      case 's': {
        for (uint32_t i = 0; i < d.width && *s; ++i) ++s;
        size_t rest = std::strlen(s);
        // No precision takes the rest of the text, a positive one at most that many characters,
        // and an explicit 0 stops at the next delimiter: "%.0s,%d" on "ab,7" takes "ab".
        size_t n = !d.hasPrecision ? rest : d.precision > 0 ? (d.precision < rest ? d.precision : rest)
                                                              : DelimitedLength(s, f);
        store(InternedTexts().Intern(std::string(s, n)));
        s += n;
        break;
      }
      case 'n':
        if (*s == '\r') ++s;
        if (*s == '\n') {
          ++s;
        } else {
          matched = false;
        }
        break;
      case 'q':
        if (*s == '"') {
          ++s;
        } else {
          matched = false;
        }
        break;
      default:
        // As in building: a '%' and then the letter as ordinary text.
        if (*s == '%') {
          ++s;
          // Steps back onto the letter so the next round compares it, case included, with the
          // source.
          f -= 1;
        } else {
          matched = false;
        }
        break;
    }
    if (!matched) break;
  }
  // The extra 1 reports a complete match: for "%d,%d", the source "3,4" gives 3 and "3,4x" gives
  // 2.
  slots[0] = stored + ((formatUsedUp && *s == '\0') ? 1 : 0);
  return slots;
}

}  // namespace format
