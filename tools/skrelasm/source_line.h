#pragma once
// One line of assembler source in tokens: words, "texts" with their escapes resolved, and
// 'c' character literals; '#' outside quotes ends the line. Pure code.
#include <string>
#include <string_view>
#include <vector>

namespace skrelasm {

struct Token {
  enum Kind { kWord, kText, kChar } kind = kWord;
  std::string text;  // the word, the resolved text, or the one character
};

struct SourceLine {
  std::vector<std::string> labels;  // "name:" words before the statement
  std::vector<Token> tokens;        // the statement: its first token is the mnemonic
  std::string error;                // empty when the line could be read
};

SourceLine SplitLine(std::string_view line);
bool IsIdentifier(std::string_view word);

}  // namespace skrelasm
