#pragma once
// Tokens of the effect language. Comments are // and /* */.
#include <string>
#include <string_view>

namespace d3dx8pure {

enum class TokenKind { End, Identifier, Number, String, Punct };

struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;  // identifier, number literal or string contents
  char punct = 0;
  int line = 1;
};

struct LexError {
  int line;
  const char* message;
};

class EffectLexer {
 public:
  explicit EffectLexer(std::string_view text) : text_(text) {}
  // Throws LexError.
  Token Next();
  // The text of a shader block up to its closing '}', which is consumed; the block's own
  // comments (';' and '//') may contain braces. Throws LexError when the block never ends.
  std::string_view RawBlock(int* firstLine);

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek(size_t ahead = 0) const {
    return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0';
  }
  void Advance();
  void SkipSpaceAndComments();

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace d3dx8pure
