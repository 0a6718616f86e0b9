/*
 * Splits a line in one pass from left to right, with a single index that the quoted-character
 * reader moves along too. Words ending in a colon before the first token become labels, and the
 * rest become tokens in order. The first problem ends the pass with error set, so callers should
 * check error before using the tokens.
 */
#include "source_line.h"

#include <cctype>

namespace skrelasm {
namespace {

// Leaves value untouched when c is not a digit.
bool HexDigit(char c, int& value) {
  if (c >= '0' && c <= '9') value = c - '0';
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  else return false;
  return true;
}

// Reads one character of a quoted token at line[i], resolving an escape; false on a bad one.
bool QuotedChar(std::string_view line, size_t& i, std::string& out, std::string& error) {
  // The caller must make sure that i is inside the line.
  char c = line[i++];
  if (c != '\\') {
    out += c;
    return true;
  }
  if (i >= line.size()) {
    error = "a '\\' ends the line";
    return false;
  }
  char e = line[i++];
  switch (e) {
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case '0': out += '\0'; return true;
    case '\\': case '"': case '\'': out += e; return true;
    case 'x': {
      int hi = 0, lo = 0;
      // Takes exactly two digits: \x41 gives 4 * 16 + 1 = 65, and a further digit is an ordinary
      // character.
      if (i + 2 <= line.size() && HexDigit(line[i], hi) && HexDigit(line[i + 1], lo)) {
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
        return true;
      }
      error = "expected two hexadecimal digits after \\x";
      return false;
    }
    default:
      error = std::string("unknown escape \\") + e + " (known: \\n \\r \\t \\0 \\\\ \\\" \\' \\xHH)";
      return false;
  }
}

}  // namespace

// The casts matter because isalpha and isalnum are undefined for negative char values.
bool IsIdentifier(std::string_view word) {
  if (word.empty() || !(std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_')) return false;
  for (char c : word)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

SourceLine SplitLine(std::string_view line) {
  SourceLine out;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // Commas count as blanks, so "1, 2" and "1 2" give the same tokens; '\r' covers lines that end
    // in CR LF.
    if (c == ' ' || c == '\t' || c == ',' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    Token t;
    if (c == '"' || c == '\'') {
      t.kind = c == '"' ? Token::kText : Token::kChar;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // An escaped quote does not close the token, because QuotedChar consumes the backslash and
        // the quote together.
        if (line[i] == c) {
          closed = true;
          ++i;
          break;
        }
        if (!QuotedChar(line, i, t.text, out.error)) return out;
      }
      if (!closed) {
        out.error = c == '"' ? "unterminated text" : "unterminated character";
        return out;
      }
      // Counted after escapes are resolved, so '\n' passes as one character and '' is refused.
      if (t.kind == Token::kChar && t.text.size() != 1) {
        out.error = "a character literal holds one character";
        return out;
      }
    } else {
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != ',' && line[i] != '#' &&
             line[i] != '\r' && line[i] != '"' && line[i] != '\'') {
        ++i;
      }
      t.text = std::string(line.substr(start, i - start));
      // Labels come first: "name:" words before the statement.
      if (out.tokens.empty() && t.text.size() > 1 && t.text.back() == ':') {
        std::string name = t.text.substr(0, t.text.size() - 1);
        if (!IsIdentifier(name)) {
          out.error = "bad label name '" + name + "' (letters, digits and _, not starting with a digit)";
          return out;
        }
        out.labels.push_back(name);
        continue;
      }
    }
    out.tokens.push_back(t);
  }
  return out;
}

}  // namespace skrelasm
