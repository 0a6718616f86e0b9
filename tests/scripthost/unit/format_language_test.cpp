// The scripts' format language in both directions, as tables of formats, values and texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "vm/functions/format_language.h"
#include "vm/text_values.h"

namespace {

uint32_t Bits(float f) {
  uint32_t v;
  std::memcpy(&v, &f, 4);
  return v;
}

// A value as a script would push it: a word, or a text (null for the empty text value).
struct V {
  uint32_t word = 0;
  const char* text = nullptr;
  bool isText = false;
};
V I(int32_t v) { return V{static_cast<uint32_t>(v), nullptr, false}; }
V F(float f) { return V{Bits(f), nullptr, false}; }
V T(const char* t) { return V{0, t, true}; }

class Values : public format::Arguments {
 public:
  explicit Values(std::vector<V> v) : left(v.begin(), v.end()) {}
  bool PopInteger(uint32_t& value) override {
    if (left.empty()) return false;
    value = left.front().word;
    left.pop_front();
    return true;
  }
  bool PopFloat(float& value) override {
    uint32_t bits;
    if (!PopInteger(bits)) return false;
    std::memcpy(&value, &bits, 4);
    return true;
  }
  bool PopText(const char*& text) override {
    if (left.empty()) return false;
    text = left.front().text;
    left.pop_front();
    return true;
  }
  std::deque<V> left;
};

struct BuildCase {
  const char* format;
  std::vector<V> values;
  std::string text;
  int directives;
  uint32_t size = 2048;
  size_t valuesLeft = 0;
};

TEST(FormatBuild, EveryDirectiveAndItsEdges) {
  const std::vector<BuildCase> cases = {
      {"%5s", {T("abcdefg")}, "fg", 1},
      {"%.3s", {T("abcdefg")}, "abc", 1},
      {"%2.3s", {T("abcdef")}, "cde", 1},
      {"%9s", {T("abc")}, "", 1},  // skipping past the end leaves nothing
      {"%s", {T(nullptr)}, "", 1},  // the empty text value: nothing, but carried out
      {"%%d", {}, "%d", 0},
      {"%y", {}, "%y", 0},
      {"%5y", {}, "%y", 0},
      {"%5%", {}, "%%", 0},
      {"%.x", {}, "%.x", 0},  // a '.' without digits is text
      {"%d|%D|%h|%H", {I(-42), I(7), I(0xBEEF), I(-1)}, "-42|7|beef|ffffffff", 4},
      {"[%l]", {I(0x4B434150)}, "[PACK]", 1},
      {"[%l]", {I(0x4241)}, "[AB]", 1},  // up to the first zero byte
      {"%f %F", {F(1.5f), F(-0.25f)}, "1.500000 -0.250000", 2},
      {"%.2f|%.0f", {F(3.14159f), F(2.75f)}, "3.14|3", 2},
      {"%n%q%N%Q", {}, "\r\n\"\r\n\"", 4},
      {"a%db%d", {I(7)}, "a7b", 1},  // a missing value writes nothing and is not counted
      {"%s%d", {}, "", 0},
      {"abc%", {}, "abc", ~0},  // ends inside a directive: no zero wanted
      {"%d%", {I(5)}, "5", ~1},
      {"%5", {}, "", ~0},
      {"%.3", {}, "", ~0},
      {"abcdef", {}, "abc", 0, 4},  // the buffer holds three characters and the zero
      {"%d%d", {I(12345), I(6)}, "12", 1, 3, 1},  // full: the second value is not taken
      {"%d", {I(1)}, "", 0, 1, 1},  // no room at all: nothing is taken
      {"%d", {I(1)}, "", 0, 0, 1},
      {"%99999999999999s|", {T("abc")}, "|", 1},
      {"%.99f", {F(1.0f)}, "1." + std::string(60, '0'), 1},
      {"%\xff", {}, "%\xff", 0},
  };
  for (const BuildCase& c : cases) {
    Values values(c.values);
    format::Built built = format::Build(c.format, c.size, values);
    EXPECT_EQ(built.text, c.text) << c.format;
    EXPECT_EQ(built.directives, c.directives) << c.format;
    EXPECT_EQ(values.left.size(), c.valuesLeft) << c.format;
    EXPECT_LT(built.text.size(), c.size ? c.size : 1u) << c.format;
  }
}

TEST(FormatBuild, ANullFormatBuildsNothing) {
  Values values({I(1)});
  format::Built built = format::Build(nullptr, 100, values);
  EXPECT_EQ(built.text, "");
  EXPECT_TRUE(built.Succeeded());
}

TEST(FormatCount, ValueDirectivesAndTheTrailingPercent) {
  struct Case {
    const char* format;
    uint32_t values;
    bool endsInPercent;
  };
  const std::vector<Case> cases = {
      {"%d %5.2f %%%s %n%q %l %H %y", 5, false},
      {"abc%", 0, true},
      {"%d%3", 1, true},
      {"%.x%d", 1, false},
      {"", 0, false},
  };
  for (const Case& c : cases) {
    format::Shape shape = format::Count(c.format);
    EXPECT_EQ(shape.values, c.values) << c.format;
    EXPECT_EQ(shape.endsInPercent, c.endsInPercent) << c.format;
  }
  EXPECT_EQ(format::Count(nullptr).values, 0u);
}

// Expected slots: texts given as strings are compared with the interned text.
struct Slot {
  uint32_t word;
  const char* text;
};
Slot W(uint32_t w) { return Slot{w, nullptr}; }
Slot S(const char* t) { return Slot{0, t}; }

struct ParseCase {
  const char* source;
  const char* format;
  std::vector<Slot> slots;
};

TEST(FormatParse, EveryDirectiveAndItsEdges) {
  const std::vector<ParseCase> cases = {
      {"3,-4", "%d,%d", {W(3), W(3), W(static_cast<uint32_t>(-4))}},
      {"3,x", "%d,%d", {W(2), W(3), W(0)}},  // no digits store 0; the source is not used up
      {"3,", "%d,%d", {W(1), W(3), W(0)}},   // the source ended: the parse ends
      {"speed=12", "%.0s=%d", {W(3), S("speed"), W(12)}},
      {"key value", "%.0s %s", {W(3), S("key"), S("value")}},
      {"12ab", "%.0s%d", {W(2), S(""), W(12)}},   // a number may start at once
      {"ab-3", "%.0s%d", {W(3), S("ab"), W(static_cast<uint32_t>(-3))}},
      {"x y", "%.0s%h", {W(2), S(""), W(0)}},     // before other directives: an empty text
      {"say\"hi\"", "%.0s%q%.0s%q", {W(3), S("say"), S("hi")}},
      {"line\r\nnext", "%.0s%n%s", {W(3), S("line"), S("next")}},
      {"line\nnext", "%.0s%n%s", {W(3), S("line"), S("next")}},
      {"tail", "%.0s", {W(2), S("tail")}},
      {"hello", "%2.2s", {W(1), S("ll")}},
      {"hello", "%9s", {W(2), S("")}},
      {"ff1A", "%h", {W(2), W(0xFF1A)}},
      {"123456789", "%H", {W(1), W(0x12345678)}},  // eight digits at most
      {"-2.5x", "%fx", {W(2), W(Bits(-2.5f))}},
      {"7.", "%F", {W(2), W(Bits(7.0f))}},
      {"NPC_x", "%lx", {W(2), W(0x5F43504E)}},
      {"ab", "%l", {W(2), W(0x6261)}},
      {"a\r\nb", "a%nb", {W(1)}},
      {"a\rb", "a%nb", {W(0)}},
      {"50%", "%d%%", {W(2), W(50)}},
      {"%.x", "%.x", {W(1)}},
      {"%yz", "%yz", {W(1)}},
      {"abc", "abd", {W(0)}},
      {"abc", "abc%", {W(1)}},  // a trailing '%' counts as the format's end
      {"", "%d", {W(0), W(0)}},
      {"5", "", {W(0)}},
      {"", "", {W(1)}},
      {"4294967297", "%d", {W(2), W(1)}},  // long digit runs wrap
      {"99999999999999999999999999999999999999999", "%f", {W(2), W(Bits(INFINITY))}},
  };
  for (const ParseCase& c : cases) {
    std::vector<uint32_t> slots = format::Parse(c.source, c.format);
    ASSERT_EQ(slots.size(), c.slots.size()) << c.format << " on " << c.source;
    for (size_t i = 0; i < slots.size(); ++i) {
      if (c.slots[i].text) {
        const char* text = InternedTexts().Text(slots[i]);
        ASSERT_NE(text, nullptr) << c.format << " slot " << i;
        EXPECT_STREQ(text, c.slots[i].text) << c.format << " on " << c.source << " slot " << i;
      } else {
        EXPECT_EQ(slots[i], c.slots[i].word) << c.format << " on " << c.source << " slot " << i;
      }
    }
  }
}

TEST(FormatParse, WithoutSourceOrFormatEverySlotIsZero) {
  EXPECT_EQ(format::Parse(nullptr, "%d %d"), std::vector<uint32_t>({0, 0, 0}));
  EXPECT_EQ(format::Parse("3", nullptr), std::vector<uint32_t>({0}));
}

TEST(FormatBoth, WhatIsBuiltParsesBack) {
  Values values({I(-17), F(2.5f), I(0xCAFE), I(0x4C4C5543), T("name")});
  format::Built built = format::Build("%d;%.1f;%h;%l;%s", 2048, values);
  EXPECT_EQ(built.text, "-17;2.5;cafe;CULL;name");
  std::vector<uint32_t> slots = format::Parse(built.text.c_str(), "%d;%f;%h;%l;%s");
  ASSERT_EQ(slots.size(), 6u);
  EXPECT_EQ(slots[0], 6u);
  EXPECT_EQ(slots[1], static_cast<uint32_t>(-17));
  EXPECT_EQ(slots[2], Bits(2.5f));
  EXPECT_EQ(slots[3], 0xCAFEu);
  EXPECT_EQ(slots[4], 0x4C4C5543u);
  EXPECT_STREQ(InternedTexts().Text(slots[5]), "name");
}

}  // namespace
