/*
 * Holds the line-level syntax that the settings texts share, with no knowledge of what the fields
 * mean. SplitText reduces a text to one section name and a list of entries, each carrying its line
 * number so that later errors can point to it. The parsers then use ParseNumber, SameName and Join
 * on the words of an entry. TextWriter produces the same syntax in the other direction, collecting
 * everything in one string.
 */
#include "text_lines.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace vyrsettings {
namespace {

// Runs of white space count as one separator, so no empty word is ever returned; blank input gives
// an empty list.
std::vector<std::string> Words(std::string_view s) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i > start) out.emplace_back(s.substr(start, i - start));
  }
  return out;
}

// A carriage return counts as white space, so lines ending in CR LF parse like lines ending in LF.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

bool SplitText(std::string_view text, SplitTextResult& out, TextError& error) {
  out = SplitTextResult();
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // For a last line without a newline this goes past the end of the text, which ends the loop.
    start = end + 1;
    ++number;
    // Comments are cut before anything else is looked at, so neither a header nor a value can
    // contain '#' or ';'.
    size_t comment = line.find_first_of("#;");
    if (comment != std::string_view::npos) line = line.substr(0, comment);
    line = Trim(line);
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line.back() != ']') {
        error = {number, "expected ']' at the end of the header"};
        return false;
      }
      // The line number doubles as the "header seen" flag, since the first line is 1 and never 0.
      if (out.sectionLine) {
        error = {number, "one settings file per text: [" + out.section + "] began on line " +
                             std::to_string(out.sectionLine)};
        return false;
      }
      // The line starts with '[' and ends with ']', so it has at least two characters and the
      // subtraction cannot wrap.
      out.section = std::string(Trim(line.substr(1, line.size() - 2)));
      out.sectionLine = number;
      continue;
    }
    if (!out.sectionLine) {
      error = {number, "expected the settings file's name in brackets first, such as [DX8.data]"};
      return false;
    }
    // Only the first '=' splits the line; later ones stay in the value. The value may be empty, so
    // parsers have to check its word count.
    size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      error = {number, "expected 'name = value'"};
      return false;
    }
    Entry e;
    e.line = number;
    e.key = Words(line.substr(0, equals));
    e.value = Words(line.substr(equals + 1));
    if (e.key.empty()) {
      error = {number, "expected a name before '='"};
      return false;
    }
    out.entries.push_back(std::move(e));
  }
  if (!out.sectionLine) {
    error = {number ? number : 1, "expected the settings file's name in brackets, such as [DX8.data]"};
    return false;
  }
  return true;
}

// On failure out keeps its old value. The sign comes before the prefix: "-0x10" gives -16.
bool ParseNumber(std::string_view word, int64_t min, int64_t max, int64_t& out) {
  std::string s(word);
  bool negative = !s.empty() && s[0] == '-';
  std::string digits = negative ? s.substr(1) : s;
  int base = 10;
  if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits = digits.substr(2);
  }
  // Sixteen digits fit in 64 bits in either base.
  if (digits.empty() || digits.size() > 16) return false;
  // Checked by hand because strtoull would also accept spaces and a second sign, as in "--5".
  for (char c : digits)
    if (!(base == 16 ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c))))
      return false;
  errno = 0;
  unsigned long long v = std::strtoull(digits.c_str(), nullptr, base);
  // With the size held to 32 bits, the conversion to int64_t and the negation below are exact.
  if (errno == ERANGE || v > 0xFFFFFFFFull) return false;
  int64_t value = negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v);
  if (value < min || value > max) return false;
  out = value;
  return true;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Starting past the last word gives an empty string; {"macro", "F1", "bytes"} from 1 gives "F1
// bytes".
std::string Join(const std::vector<std::string>& words, size_t from) {
  std::string out;
  for (size_t i = from; i < words.size(); ++i) out += (i > from ? " " : "") + words[i];
  return out;
}

std::string HexByte(unsigned v) {
  char text[8];
  std::snprintf(text, sizeof(text), "0x%02X", v & 0xFF);
  return text;
}

void TextWriter::Comment(const std::string& text) {
  size_t start = 0;
  // The <= makes an empty text produce one bare "#" line, and a text that ends in a newline
  // produce one more at its end.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    out_ += line.empty() ? "#\n" : "# " + line + "\n";
    start = end + 1;
  }
}

// Nothing is escaped, so a '#', ';' or newline in the value would not survive being read back by
// SplitText.
void TextWriter::Line(const std::string& key, const std::string& value) { out_ += key + " = " + value + "\n"; }

}  // namespace vyrsettings
