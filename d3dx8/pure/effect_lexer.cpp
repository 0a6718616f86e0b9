/*
 * Cuts effect source into tokens for the parser, keeping one position and one line count. Next
 * skips blanks and comments and then classifies by the first character, while RawBlock hands out
 * shader text uncut from the same position. Malformed input leaves by a thrown LexError that
 * carries a line.
 */
#include "d3dx8pure/effect_lexer.h"

#include "d3dx8pure/effect_messages.h"

namespace d3dx8pure {
namespace {
namespace msg = effect_messages;
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

// Newlines are counted here alone, so every move that may cross one has to go through this method.
void EffectLexer::Advance() {
  if (text_[pos_] == '\n') ++line_;
  ++pos_;
}

void EffectLexer::SkipSpaceAndComments() {
  while (!AtEnd()) {
    char c = Peek();
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
      Advance();
    } else if (c == '/' && Peek(1) == '/') {
      while (!AtEnd() && Peek() != '\n') Advance();
    } else if (c == '/' && Peek(1) == '*') {
      // Kept so that the error names the line where the comment opens, not the end of the text.
      int start = line_;
      Advance();
      Advance();
      while (!AtEnd() && !(Peek() == '*' && Peek(1) == '/')) Advance();
      if (AtEnd()) throw LexError{start, msg::kUnterminatedComment};
      Advance();
      Advance();
    } else {
      break;
    }
  }
}

Token EffectLexer::Next() {
  SkipSpaceAndComments();
  Token t;
  t.line = line_;
  if (AtEnd()) return t;
  char c = Peek();
  size_t start = pos_;
  if (IsAlpha(c)) {
    while (!AtEnd() && (IsAlpha(Peek()) || IsDigit(Peek()))) Advance();
    t.kind = TokenKind::Identifier;
    t.text.assign(text_.substr(start, pos_ - start));
    return t;
  }
  // A sign joins the number only when a digit, or a point and a digit, follows directly; any other
  // sign ends up as an unexpected character.
  bool signedNumber = (c == '-' || c == '+') &&
                      (IsDigit(Peek(1)) || (Peek(1) == '.' && IsDigit(Peek(2))));
  if (IsDigit(c) || (c == '.' && IsDigit(Peek(1))) || signedNumber) {
    if (signedNumber) Advance();
    if (Peek() == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
      Advance();
      Advance();
      while (!AtEnd() && (IsDigit(Peek()) || IsAlpha(Peek()))) Advance();
    } else {
      while (!AtEnd() && (IsDigit(Peek()) || Peek() == '.')) Advance();
      if (Peek() == 'e' || Peek() == 'E') {
        size_t save = pos_;
        Advance();
        if (Peek() == '-' || Peek() == '+') Advance();
        // Setting pos_ back directly keeps line_ right, because only an 'e' and perhaps a sign
        // were passed. "2em" returns to the 'e' and then becomes an identifier.
        if (!IsDigit(Peek())) pos_ = save;  // not an exponent after all
        while (!AtEnd() && IsDigit(Peek())) Advance();
      }
      if (Peek() == 'f' || Peek() == 'F') Advance();
    }
    // Value names may start with a digit (VertexBlend = 2Weights).
    if (!signedNumber && IsAlpha(Peek())) {
      while (!AtEnd() && (IsAlpha(Peek()) || IsDigit(Peek()))) Advance();
      t.kind = TokenKind::Identifier;
    } else {
      t.kind = TokenKind::Number;
    }
    t.text.assign(text_.substr(start, pos_ - start));
    return t;
  }
  if (c == '"') {
    Advance();
    while (!AtEnd() && Peek() != '"' && Peek() != '\n') Advance();
    if (Peek() != '"') throw LexError{t.line, msg::kUnterminatedString};
    t.kind = TokenKind::String;
    t.text.assign(text_.substr(start + 1, pos_ - start - 1));
    Advance();
    return t;
  }
  if (std::string_view("{}[]()<>=;,|").find(c) != std::string_view::npos) {
    Advance();
    t.kind = TokenKind::Punct;
    t.punct = c;
    return t;
  }
  throw LexError{line_, msg::kUnexpectedCharacter};
}

// Returns the text up to the first '}' and moves past that brace, which is not part of the result.
// Comments from ';' or '//' are skipped to the line end, so a brace inside them does not close the
// block.
std::string_view EffectLexer::RawBlock(int* firstLine) {
  *firstLine = line_;
  size_t start = pos_;
  int startLine = line_;
  while (!AtEnd()) {
    char c = Peek();
    if (c == ';' || (c == '/' && Peek(1) == '/')) {
      while (!AtEnd() && Peek() != '\n') Advance();
    } else if (c == '}') {
      std::string_view body = text_.substr(start, pos_ - start);
      Advance();
      return body;
    } else {
      Advance();
    }
  }
  throw LexError{startLine, msg::kUnterminatedBlock};
}

}  // namespace d3dx8pure
