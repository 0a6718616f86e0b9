#pragma once
// The shape every settings text shares: a header naming the file in brackets, then
// "key = value" lines; '#' and ';' start comments. Keys and values are split into words.
// Pure code.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vyrsettings {

struct TextError {
  int line = 0;
  std::string message;
};

struct Entry {
  int line = 0;
  std::vector<std::string> key;    // "macro F1 bytes" -> {"macro", "F1", "bytes"}
  std::vector<std::string> value;  // the words after '='
};

struct SplitTextResult {
  std::string section;  // between the brackets of the header
  int sectionLine = 0;
  std::vector<Entry> entries;
};

bool SplitText(std::string_view text, SplitTextResult& out, TextError& error);

// Decimal or 0x hexadecimal, optionally negative, within [min, max].
bool ParseNumber(std::string_view word, int64_t min, int64_t max, int64_t& out);
bool SameName(std::string_view a, std::string_view b);  // without regard to case
std::string Join(const std::vector<std::string>& words, size_t from = 0);
std::string HexByte(unsigned v);

// Appends "# ..." lines and "key = value" lines.
class TextWriter {
 public:
  void Comment(const std::string& text);  // one "# " line per line of text
  void Line(const std::string& key, const std::string& value);
  void Blank() { out_ += '\n'; }
  void Raw(const std::string& text) { out_ += text; }
  const std::string& text() const { return out_; }

 private:
  std::string out_;
};

}  // namespace vyrsettings
