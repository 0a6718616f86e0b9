// The .x body, text or binary, read into a tree of data objects. The members of an object
// are kept as a flat run of numbers and strings: the templates this library reads are all
// fixed sequences of counts, numbers and arrays, so their readers need no template
// declarations, and the file's own declarations are skipped.
#include <charconv>
#include <cstring>
#include <string_view>

#include "common/byte_reader.h"
#include "d3dx8pure/xfile_format.h"

namespace d3dx8pure {

namespace {

enum class Tok { End, Error, Name, String, Number, Guid, IntList, FloatList, OBrace, CBrace, Separator, Template, Other };

// The default type is End, so a lexer that has run out can return an untouched token. text and
// list point into the body rather than owning a copy, so that memory must outlive the token;
// Parser copies what it keeps.
struct Token {
  Tok type = Tok::End;
  std::string_view text;      // Name, String
  double number = 0;          // Number
  const uint8_t* list = nullptr;  // IntList, FloatList: the raw little-endian elements
  uint32_t count = 0;
};

// Only a is folded to lower case, so b must be given in lower case: "Template" matches "template".
bool EqualNoCase(std::string_view a, const char* b) {
  const size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != b[i]) return false;
  }
  return true;
}

// Signs and the dot count as word characters, so "-1.5e+3" is cut as one word and IsNumber then
// decides whether it is a number or a name.
bool WordChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == '+';
}

// Tokens of a text body.
class TextLexer {
 public:
  TextLexer(const uint8_t* data, size_t size) : p_(reinterpret_cast<const char*>(data)), end_(p_ + size) {}

  // At the end of the body p_ stays put, so further calls keep returning End.
  Token Next() {
    SkipSpaceAndComments();
    Token t;
    if (p_ >= end_) return t;
    const char c = *p_;
    switch (c) {
      case '{':
        ++p_;
        t.type = Tok::OBrace;
        return t;
      case '}':
        ++p_;
        t.type = Tok::CBrace;
        return t;
      case ',':
      case ';':
        ++p_;
        t.type = Tok::Separator;
        return t;
      case '"': {
        // There are no escapes: the string runs to the next quote, and the view leaves both quotes
        // out. A missing closing quote is an Error.
        const char* start = ++p_;
        while (p_ < end_ && *p_ != '"') ++p_;
        if (p_ >= end_) {
          t.type = Tok::Error;
          return t;
        }
        t.type = Tok::String;
        t.text = std::string_view(start, size_t(p_ - start));
        ++p_;
        return t;
      }
      case '<': {
        // <XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX>
        const char* start = ++p_;
        while (p_ < end_ && *p_ != '>' && p_ - start <= 40) ++p_;
        // The scan gives up after 41 characters, enough for the 36 of a GUID, so a stray '<'
        // becomes an Error instead of swallowing the rest of the body.
        if (p_ >= end_ || *p_ != '>') {
          t.type = Tok::Error;
          return t;
        }
        ++p_;
        t.type = Tok::Guid;
        t.text = std::string_view(start, size_t(p_ - 1 - start));
        return t;
      }
      default:
        break;
    }
    // An unknown character is consumed by itself so that the lexer moves on. Template bodies
    // tolerate the resulting Other, as for the brackets in "data[nDWords]"; data objects reject
    // it.
    if (!WordChar(c)) {
      ++p_;
      t.type = Tok::Other;
      return t;
    }
    const char* start = p_;
    while (p_ < end_ && WordChar(*p_)) ++p_;
    const std::string_view word(start, size_t(p_ - start));
    if (IsNumber(word, t.number)) {
      t.type = Tok::Number;
      return t;
    }
    t.type = EqualNoCase(word, "template") ? Tok::Template : Tok::Name;
    t.text = word;
    return t;
  }

 private:
  static bool IsNumber(std::string_view w, double& value) {
    const char* b = w.data();
    const char* e = b + w.size();
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is stepped over
    // first.
    if (b < e && *b == '+') ++b;
    // The first-character test keeps words such as "inf" and "nan", which from_chars would accept
    // as values, as names.
    if (b == e || !((*b >= '0' && *b <= '9') || *b == '-' || *b == '.')) return false;
    const std::from_chars_result r = std::from_chars(b, e, value);
    // The whole word must be used up: "3abc" yields 3 but stops early, so it is a name.
    return r.ec == std::errc() && r.ptr == e;
  }

  void SkipSpaceAndComments() {
    while (p_ < end_) {
      const char c = *p_;
      // Zero bytes count as blanks. A '#' or "//" comment stops at its newline, which the next
      // turn of the loop then skips here.
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0') {
        ++p_;
      } else if (c == '#' || (c == '/' && p_ + 1 < end_ && p_[1] == '/')) {
        while (p_ < end_ && *p_ != '\n') ++p_;
      } else {
        break;
      }
    }
  }

  const char* p_;
  const char* end_;
};

// Tokens of a binary body: little-endian WORD token numbers, some followed by a record.
class BinaryLexer {
 public:
  BinaryLexer(const uint8_t* data, size_t size, uint32_t floatBits) : r_(data, size), floatBytes_(floatBits / 8) {}

  Token Next() {
    Token t;
    uint16_t id = 0;
    if (!r_.u16(id)) return t;
    uint32_t n = 0;
    switch (id) {
      case 1:  // NAME
      case 2: {  // STRING
        const uint8_t* chars;
        if (!r_.u32(n) || !(chars = r_.peek(n))) return Error();
        r_.skip(n);
        t.type = id == 1 ? Tok::Name : Tok::String;
        t.text = std::string_view(reinterpret_cast<const char*>(chars), n);
        if (id == 2) SkipStringTerminator();
        return t;
      }
      case 3:  // INTEGER
        if (!r_.u32(n)) return Error();
        t.type = Tok::Number;
        t.number = n;
        return t;
      case 5:  // GUID
        if (!r_.skip(16)) return Error();
        t.type = Tok::Guid;
        return t;
      case 6:    // INTEGER_LIST
      case 7: {  // FLOAT_LIST
        // The product is taken in 64 bits: 0x40000000 elements of 4 bytes are 2^32 bytes, which
        // would wrap to 0 in 32 bits and pass the test.
        const size_t element = id == 6 ? 4 : floatBytes_;
        // The count is checked against the bytes that are really there before anyone
        // allocates for it.
        if (!r_.u32(n) || uint64_t(n) * element > r_.remaining()) return Error();
        t.type = id == 6 ? Tok::IntList : Tok::FloatList;
        // The elements stay where they are in the body and may be unaligned, so they must be
        // loaded bytewise or with memcpy, not through a cast pointer.
        t.list = r_.peek(size_t(n) * element);
        t.count = n;
        r_.skip(size_t(n) * element);
        return t;
      }
      case 10:
        t.type = Tok::OBrace;
        return t;
      case 11:
        t.type = Tok::CBrace;
        return t;
      // Comma and semicolon become the same token, as in TextLexer, because the parser attaches no
      // meaning to the difference.
      case 19:
      case 20:
        t.type = Tok::Separator;
        return t;
      case 31:
        t.type = Tok::Template;
        return t;
      default:
        // Brackets, angles, dots and the type keywords of template declarations.
        if ((id >= 12 && id <= 18) || (id >= 40 && id <= 52)) {
          t.type = Tok::Other;
          return t;
        }
        // The length of an unknown token's record is not known, so there is no point from which
        // reading could go on.
        return Error();
    }
  }

  size_t floatBytes() const { return floatBytes_; }

 private:
  static Token Error() {
    Token t;
    t.type = Tok::Error;
    return t;
  }
  // Writers disagree on whether a string's terminator is a WORD token or a DWORD; a zero
  // WORD after it is no token, so it is skipped either way.
  void SkipStringTerminator() {
    // A DWORD terminator of 20 is the bytes 14 00 00 00: the first WORD matches and the zero WORD
    // goes too. After a WORD terminator the next token's number is not zero and is left alone.
    // With no terminator nothing is consumed.
    const uint8_t* p = r_.peek(2);
    if (!p || (dv::LoadU16(p) != 19 && dv::LoadU16(p) != 20)) return;
    r_.skip(2);
    p = r_.peek(2);
    if (p && dv::LoadU16(p) == 0) r_.skip(2);
  }

  dv::ByteReader r_;
  size_t floatBytes_;
};

// Recursive descent with one token of lookahead, over either lexer. File handles the top level and
// Object calls itself for nested objects; a false return passes straight up and ends the parse.
template <class Lexer>
class Parser {
 public:
  Parser(Lexer& lexer, std::string* error) : lexer_(lexer), error_(error) {}

  // Objects are appended as they are met, so after a failure out may hold a half-filled tree;
  // ParseXFile clears it.
  bool File(std::vector<XObject>& out) {
    for (;;) {
      Token t = Take();
      switch (t.type) {
        case Tok::End:
          return true;
        case Tok::Template:
          if (!SkipTemplate()) return false;
          break;
        case Tok::Name:
          out.emplace_back();
          // The reference to out.back() stays valid during the call, since Object adds to the
          // vectors inside its own object and not to out.
          if (!Object(t.text, out.back(), 1)) return false;
          break;
        case Tok::Separator:
          break;
        default:
          return Fail("expected a data object or a template");
      }
    }
  }

 private:
  // All reading goes through Take or Peek; calling the lexer directly after a Peek would deliver
  // tokens out of order.
  Token Take() {
    if (peeked_) {
      peeked_ = false;
      return peek_;
    }
    return lexer_.Next();
  }
  const Token& Peek() {
    if (!peeked_) {
      peek_ = lexer_.Next();
      peeked_ = true;
    }
    return peek_;
  }
  bool Fail(const char* why) {
    // The first message wins: text already in the string is not overwritten. error may be null.
    if (error_ && error_->empty()) *error_ = why;
    return false;
  }

  bool SkipTemplate() {
    if (Take().type != Tok::Name) return Fail("template without a name");
    if (Take().type != Tok::OBrace) return Fail("template without a body");
    // The opening brace is already taken, hence depth 1. Nested braces are counted and the other
    // tokens dropped until the matching close; End or Error stops the loop, which would otherwise
    // not finish.
    for (int depth = 1; depth > 0;) {
      const Tok t = Take().type;
      if (t == Tok::End || t == Tok::Error) return Fail("template body not closed");
      if (t == Tok::OBrace) ++depth;
      if (t == Tok::CBrace) --depth;
    }
    return true;
  }

  // After the template name: [name] { [guid] members, objects, references }
  bool Object(std::string_view type, XObject& object, int depth) {
    // The nesting comes from the file and costs a stack frame per level, so it is bounded.
    // Top-level objects have depth 1.
    if (depth > kMaxXDepth) return Fail("data objects nested too deep");
    object.type.assign(type.data(), type.size());
    Token t = Take();
    // A second name before the brace is the instance name: "Material Red {" gives type Material
    // and name Red.
    if (t.type == Tok::Name) {
      object.name.assign(t.text.data(), t.text.size());
      t = Take();
    }
    if (t.type != Tok::OBrace) return Fail("data object without a body");
    if (Peek().type == Tok::Guid) Take();
    for (;;) {
      t = Take();
      switch (t.type) {
        case Tok::CBrace:
          return true;
        // Separators carry no structure here, since the counts among the numbers say where arrays
        // end: "3;0,1,2;," is stored as 3, 0, 1, 2.
        case Tok::Separator:
        case Tok::Guid:
          break;
        case Tok::Number:
          object.numbers.push_back(t.number);
          break;
        case Tok::IntList:
          object.numbers.reserve(object.numbers.size() + t.count);
          // A double holds any 32-bit integer exactly, so counts and indices can share the run
          // with the floats.
          for (uint32_t i = 0; i < t.count; ++i) object.numbers.push_back(dv::LoadU32(t.list + 4 * size_t(i)));
          break;
        case Tok::FloatList:
          object.numbers.reserve(object.numbers.size() + t.count);
          for (uint32_t i = 0; i < t.count; ++i) object.numbers.push_back(Float(t.list, i));
          break;
        case Tok::String:
          object.strings.emplace_back(t.text.data(), t.text.size());
          break;
        case Tok::Name:
          object.children.emplace_back();
          if (!Object(t.text, object.children.back(), depth + 1)) return false;
          break;
        // A brace without a type name is a reference to an object defined elsewhere. It becomes a
        // child with an empty type and the reference flag set. The GUID is dropped, so the
        // GUID-only form leaves the name empty too.
        case Tok::OBrace: {
          // { name [guid] }, or { <guid> } alone.
          XObject ref;
          ref.reference = true;
          t = Take();
          if (t.type == Tok::Name) {
            ref.name.assign(t.text.data(), t.text.size());
            t = Take();
          }
          if (t.type == Tok::Guid) t = Take();
          if (t.type != Tok::CBrace) return Fail("reference not closed");
          object.children.push_back(std::move(ref));
          break;
        }
        case Tok::End:
          return Fail("data object not closed");
        // Error, Other and Template tokens end up here, so a lexer error inside an object fails
        // the parse.
        default:
          return Fail("unexpected token in a data object");
      }
    }
  }

  double Float(const uint8_t* list, uint32_t i);

  Lexer& lexer_;
  std::string* error_;
  Token peek_;
  bool peeked_ = false;
};

// TextLexer produces no FloatList, so this body exists to let Object compile for text.
template <>
double Parser<TextLexer>::Float(const uint8_t*, uint32_t) {
  return 0;
}

// The element width comes from the header: with 64-bit floats element 2 starts at byte 16, with
// 32-bit floats at byte 8.
template <>
double Parser<BinaryLexer>::Float(const uint8_t* list, uint32_t i) {
  if (lexer_.floatBytes() == 8) {
    double d;
    std::memcpy(&d, list + 8 * size_t(i), 8);
    return d;
  }
  float f;
  std::memcpy(&f, list + 4 * size_t(i), 4);
  return f;
}

bool ParseBody(const XHeader& header, const uint8_t* body, size_t size, std::vector<XObject>& out,
               std::string* error) {
  if (header.encoding == XEncoding::Text) {
    TextLexer lexer(body, size);
    return Parser<TextLexer>(lexer, error).File(out);
  }
  BinaryLexer lexer(body, size, header.floatBits);
  return Parser<BinaryLexer>(lexer, error).File(out);
}

}  // namespace

// The header is fixed text such as "xof 0303txt 0032": magic and major version, two digits of
// minor version, format, float size. Any minor version passes. On false, out may already be partly
// set.
bool ReadXHeader(const uint8_t* data, size_t size, XHeader& out) {
  if (size < kXHeaderSize || std::memcmp(data, "xof 03", 6) != 0) return false;
  if (data[6] < '0' || data[6] > '9' || data[7] < '0' || data[7] > '9') return false;
  const std::string_view format(reinterpret_cast<const char*>(data + 8), 4);
  const std::string_view floats(reinterpret_cast<const char*>(data + 12), 4);
  if (format == "txt ") {
    out.encoding = XEncoding::Text, out.compressed = false;
  } else if (format == "bin ") {
    out.encoding = XEncoding::Binary, out.compressed = false;
  } else if (format == "tzip") {
    out.encoding = XEncoding::Text, out.compressed = true;
  } else if (format == "bzip") {
    out.encoding = XEncoding::Binary, out.compressed = true;
  } else {
    return false;
  }
  if (floats == "0032") {
    out.floatBits = 32;
  } else if (floats == "0064") {
    out.floatBits = 64;
  } else {
    return false;
  }
  return true;
}

// The float size is fixed at 32 bits, so a body written under this header must hold 4-byte floats.
std::string XHeaderText(XEncoding encoding, bool compressed) {
  const char* format = encoding == XEncoding::Text ? (compressed ? "tzip" : "txt ") : (compressed ? "bzip" : "bin ");
  return std::string("xof 0303") + format + "0032";
}

bool ParseXFile(const uint8_t* data, size_t size, std::vector<XObject>& out, std::string* error) {
  out.clear();
  XHeader header;
  if (!ReadXHeader(data, size, header)) {
    if (error) *error = "not a .x file header";
    return false;
  }
  const uint8_t* body = data + kXHeaderSize;
  // ReadXHeader has checked that size is at least kXHeaderSize, so the subtraction cannot wrap.
  size_t bodySize = size - kXHeaderSize;
  if (bodySize > kMaxXBodyBytes) {
    if (error) *error = "file larger than any mesh file";
    return false;
  }
  // Declared outside the if because body, and the token views made from it, point into this vector
  // until ParseBody returns.
  std::vector<uint8_t> inflated;
  if (header.compressed) {
    if (!InflateMszip(body, bodySize, inflated)) {
      if (error) *error = "compressed body damaged";
      return false;
    }
    body = inflated.data();
    bodySize = inflated.size();
  }
  if (!ParseBody(header, body, bodySize, out, error)) {
    out.clear();
    return false;
  }
  return true;
}

}  // namespace d3dx8pure
