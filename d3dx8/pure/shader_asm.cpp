// Parses 1.x shader assembly and writes the Direct3D 8 token stream. The source is read as a
// stream of instructions (not lines), so shaders embedded in effects may put several on a line.
#include "d3dx8pure/shader_asm.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "d3dx8pure/shader_asm_messages.h"
#include "d3dx8pure/shader_asm_opcodes.h"

namespace d3dx8pure {
namespace {

namespace tok = shader_tokens;
namespace msg = asm_messages;

struct Fail {
  AsmError error;
};

struct Register {
  uint32_t type = 0;
  uint32_t number = 0;
  bool relative = false;
  bool isA0 = false;  // vertex shader address register (type 3 in vertex shaders)
  bool isT = false;   // pixel shader texture register (type 3 in pixel shaders)
  bool isV = false;
  bool isConst = false;
};

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
std::string LowerOf(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

class Assembler {
 public:
  Assembler(std::string_view src, int firstLine) : src_(src), line_(firstLine) {}

  AsmOutput Run() {
    AsmOutput out;
    try {
      ParseVersion();
      out_.tokens.push_back((pixel_ ? 0xFFFF0000u : 0xFFFE0000u) | (major_ << 8) | minor_);
      for (;;) {
        SkipSpace();
        if (AtEnd()) break;
        ParseInstruction();
      }
      out_.tokens.push_back(tok::kEnd);
      out_.ok = true;
      out_.isPixelShader = pixel_;
      out_.major = int(major_);
      out_.minor = int(minor_);
      return out_;
    } catch (const Fail& f) {
      out.error = f.error;
      out.ok = false;
      return out;
    }
  }

 private:
  // ---- characters ----
  bool AtEnd() const { return pos_ >= src_.size(); }
  char Peek(size_t ahead = 0) const {
    return pos_ + ahead < src_.size() ? src_[pos_ + ahead] : '\0';
  }
  void Advance() {
    if (src_[pos_] == '\n') ++line_;
    ++pos_;
  }
  [[noreturn]] void Error(const std::string& text) { throw Fail{AsmError{line_, text}}; }
  [[noreturn]] void ErrorAt(int line, const std::string& text) {
    throw Fail{AsmError{line, text}};
  }

  void SkipSpace() {
    while (!AtEnd()) {
      char c = Peek();
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == '\0') {
        Advance();
      } else if (c == ';' || (c == '/' && Peek(1) == '/')) {
        while (!AtEnd() && Peek() != '\n') Advance();
      } else if (c == '/' && Peek(1) == '*') {
        Advance();
        Advance();
        while (!AtEnd() && !(Peek() == '*' && Peek(1) == '/')) Advance();
        if (!AtEnd()) {
          Advance();
          Advance();
        }
      } else {
        break;
      }
    }
  }

  // A word of letters, digits, '_' and '.'.
  std::string ReadWord() {
    size_t start = pos_;
    while (!AtEnd() && (IsAlpha(Peek()) || IsDigit(Peek()) || Peek() == '_' || Peek() == '.'))
      Advance();
    return LowerOf(src_.substr(start, pos_ - start));
  }

  void Expect(char c, const char* what) {
    SkipSpace();
    if (Peek() != c) Error(what);
    Advance();
  }

  // ---- version ----
  void ParseVersion() {
    SkipSpace();
    std::string w = ReadWord();
    // "vs.1.1" as Direct3D 8 writes it, "vs_1_1" accepted as well.
    if (w.size() == 6 && (w[0] == 'v' || w[0] == 'p') && w[1] == 's' &&
        (w[2] == '.' || w[2] == '_') && w[3] == '1' && w[4] == w[2] && IsDigit(w[5])) {
      pixel_ = w[0] == 'p';
      major_ = 1;
      minor_ = uint32_t(w[5] - '0');
      version_ = VersionBitOf(pixel_, 1, int(minor_));
      if (version_) return;
    }
    Error(msg::kExpectedVersion);
  }

  // ---- instructions ----
  void ParseInstruction() {
    bool coissue = false;
    if (Peek() == '+') {
      coissue = true;
      Advance();
      SkipSpace();
    }
    int line = line_;
    if (!IsAlpha(Peek())) Error(msg::kUnexpected);
    std::string word = ReadWord();
    // Split "mul_x2_sat" into the opcode and its destination modifiers.
    std::string name = word.substr(0, word.find('_'));
    bool other = false;
    const OpInfo* op = FindOp(name, version_, &other);
    if (!op) ErrorAt(line, std::string(other ? msg::kNotInVersion : msg::kUnknownInstruction) +
                               " '" + name + "'");
    uint32_t shift = 0, saturate = 0;
    bool shiftSeen = false;
    size_t p = name.size();
    while (p < word.size()) {
      size_t next = word.find('_', p + 1);
      std::string m = word.substr(p, next == std::string::npos ? std::string::npos : next - p);
      p = next == std::string::npos ? word.size() : next;
      if (!pixel_ || op->kind == OpKind::Def || op->kind == OpKind::Phase)
        ErrorAt(line, std::string(msg::kBadModifier) + " '" + m + "'");
      if (m == "_sat" && !saturate) {
        saturate = tok::kSaturate;
        continue;
      }
      uint32_t s = m == "_x2" ? 1 : m == "_x4" ? 2 : m == "_d2" ? 0xF
                 : minor_ == 4 && m == "_x8" ? 3 : minor_ == 4 && m == "_d4" ? 0xE
                 : minor_ == 4 && m == "_d8" ? 0xD : 0;
      if (!s || shiftSeen) ErrorAt(line, std::string(msg::kBadModifier) + " '" + m + "'");
      shift = s;
      shiftSeen = true;
    }
    if (coissue && !pixel_) ErrorAt(line, msg::kBadCoissue);

    if (op->kind == OpKind::Phase) {
      if (phaseSeen_ || coissue) ErrorAt(line, msg::kBadPhase);
      phaseSeen_ = true;
      texCount_ = arithCount_ = 0;
      arithSeen_ = false;
      out_.tokens.push_back(tok::kPhase);
      lastWasArith_ = false;
      return;
    }
    if (op->kind == OpKind::Def) {
      if (coissue) ErrorAt(line, msg::kBadCoissue);
      ParseDef();
      return;
    }

    // Order and slot limits. A pixel shader's nop does no work: it takes no slot and does
    // not end the texture block (the runtime accepts it before tex).
    const bool pixelNop = pixel_ && op->opcode == tok::kOpNop;
    if (pixelNop) {
      if (coissue) ErrorAt(line, msg::kBadCoissue);
    } else if (op->kind == OpKind::Texture) {
      if (coissue) ErrorAt(line, msg::kBadCoissue);
      if (arithSeen_) ErrorAt(line, msg::kTextureAfterArithmetic);
      if (++texCount_ > (minor_ == 4 ? 6 : 4)) ErrorAt(line, msg::kTooManyTexture);
    } else if (pixel_) {
      arithSeen_ = true;
      if (!coissue && ++arithCount_ > 8) ErrorAt(line, msg::kTooManyArithmetic);
    } else {
      slots_ += op->slots;
      if (slots_ > 128) ErrorAt(line, msg::kTooManySlots);
    }

    size_t instrAt = out_.tokens.size();
    out_.tokens.push_back(op->opcode | (coissue ? tok::kCoissue : 0));
    uint32_t mask = 0xF;
    constReads_ = 0;
    firstConst_ = ~0u;
    if (op->dsts) {
      SkipSpace();
      int dstLine = line_;
      mask = ParseDestination(*op, shift | 0, saturate);
      (void)dstLine;
    }
    for (int i = 0; i < op->srcs; ++i) {
      if (op->dsts || i > 0) Expect(',', msg::kExpectedComma);
      ParseSource(*op, i);
    }
    if (coissue) CheckCoissue(line, mask);
    lastMask_ = mask;
    lastWasArith_ = op->kind == OpKind::Arithmetic && !coissue && !pixelNop;
    (void)instrAt;
  }

  void CheckCoissue(int line, uint32_t mask) {
    // A pair issues a colour and an alpha operation side by side.
    bool thisAlpha = mask == 0x8, lastAlpha = lastMask_ == 0x8;
    bool thisColour = (mask & 0x8) == 0, lastColour = (lastMask_ & 0x8) == 0;
    if (!lastWasArith_ || !((thisAlpha && lastColour) || (thisColour && lastAlpha)))
      ErrorAt(line, msg::kBadCoissue);
  }

  // ---- registers ----
  Register ParseRegisterName(bool forDest, bool texkill = false) {
    SkipSpace();
    int line = line_;
    if (!IsAlpha(Peek())) Error(msg::kExpectedRegister);
    size_t start = pos_;
    while (!AtEnd() && IsAlpha(Peek())) Advance();
    std::string letters = LowerOf(src_.substr(start, pos_ - start));
    size_t digitsAt = pos_;
    while (!AtEnd() && IsDigit(Peek())) Advance();
    std::string digits(src_.substr(digitsAt, pos_ - digitsAt));
    bool hasNumber = !digits.empty();
    uint32_t n = 0;
    if (digits.size() > 4) ErrorAt(line, msg::kRegisterRange);
    for (char c : digits) n = n * 10 + uint32_t(c - '0');

    Register r;
    r.number = n;
    uint32_t limit = 0;
    bool readable = true, writable = false;
    if (letters == "r" && hasNumber) {
      r.type = tok::kTemp;
      limit = pixel_ ? (minor_ == 4 ? 6 : 2) : 12;
      writable = true;
    } else if (letters == "v" && hasNumber) {
      r.type = tok::kInput;
      r.isV = true;
      limit = pixel_ ? 2 : 16;
    } else if (letters == "c") {
      r.type = tok::kConst;
      r.isConst = true;
      limit = pixel_ ? 8 : 96;
      if (!hasNumber) {
        if (pixel_ || Peek() != '[') Error(msg::kExpectedRegister);
        ParseRelative(r);
      }
    } else if (letters == "t" && hasNumber && pixel_) {
      r.type = tok::kAddrOrTexture;
      r.isT = true;
      limit = minor_ == 4 ? 6 : 4;
      writable = minor_ != 4;
    } else if (letters == "a" && hasNumber && !pixel_) {
      r.type = tok::kAddrOrTexture;
      r.isA0 = true;
      limit = 1;
      readable = false;
      writable = true;
    } else if (!pixel_ && letters == "opos" && !hasNumber) {
      r = Register{tok::kRastOut, 0};
      limit = 1, readable = false, writable = true;
    } else if (!pixel_ && letters == "ofog" && !hasNumber) {
      r = Register{tok::kRastOut, 1};
      limit = 2, readable = false, writable = true;
    } else if (!pixel_ && letters == "opts" && !hasNumber) {
      r = Register{tok::kRastOut, 2};
      limit = 3, readable = false, writable = true;
    } else if (!pixel_ && letters == "od" && hasNumber) {
      r.type = tok::kAttrOut;
      limit = 2, readable = false, writable = true;
    } else if (!pixel_ && letters == "ot" && hasNumber) {
      r.type = tok::kTexCrdOut;
      limit = 8, readable = false, writable = true;
    } else {
      ErrorAt(line, std::string(msg::kUnknownRegister) + " '" +
                        std::string(src_.substr(start, pos_ - start)) + "'");
    }
    if (r.number >= limit) ErrorAt(line, msg::kRegisterRange);
    // texkill names its register in the destination slot but only reads it.
    if (forDest && !writable && !(texkill && r.isT)) ErrorAt(line, msg::kBadDestination);
    if (!forDest && !readable) ErrorAt(line, msg::kBadSource);
    return r;
  }

  // c[a0.x + n], c[n + a0.x] or c[n].
  void ParseRelative(Register& r) {
    Advance();  // '['
    bool haveA0 = false;
    uint32_t offset = 0;
    bool haveTerm = false;
    for (;;) {
      SkipSpace();
      if (IsDigit(Peek())) {
        uint32_t v = 0;
        int digits = 0;
        while (IsDigit(Peek())) {
          v = v * 10 + uint32_t(Peek() - '0');
          Advance();
          if (++digits > 4) Error(msg::kBadRelative);
        }
        offset += v;
      } else if (Lower(Peek()) == 'a' && Peek(1) == '0' && !haveA0) {
        Advance();
        Advance();
        if (Peek() != '.' || Lower(Peek(1)) != 'x') Error(msg::kBadRelative);
        Advance();
        Advance();
        haveA0 = true;
      } else {
        Error(msg::kBadRelative);
      }
      haveTerm = true;
      SkipSpace();
      if (Peek() == '+') {
        Advance();
        continue;
      }
      if (Peek() == ']' && haveTerm) {
        Advance();
        break;
      }
      Error(msg::kBadRelative);
    }
    r.relative = haveA0;
    r.number = offset;
  }

  // Letters after '.': a write mask (ordered, no repeats) or a swizzle.
  static int Channel(char c) {
    switch (c) {
      case 'x': case 'r': return 0;
      case 'y': case 'g': return 1;
      case 'z': case 'b': return 2;
      case 'w': case 'a': return 3;
      default: return -1;
    }
  }

  std::string ReadLetters() {
    size_t start = pos_;
    while (!AtEnd() && (IsAlpha(Peek()) || IsDigit(Peek()))) Advance();
    return LowerOf(src_.substr(start, pos_ - start));
  }

  uint32_t ParseDestination(const OpInfo& op, uint32_t shift, uint32_t saturate) {
    Register r = ParseRegisterName(true, pixel_ && op.opcode == 65);
    int line = line_;
    if (r.relative) Error(msg::kBadDestination);
    uint32_t mask = 0xF;
    if (Peek() == '.') {
      Advance();
      std::string m = ReadLetters();
      mask = 0;
      int last = -1;
      for (char c : m) {
        int ch = Channel(c);
        if (ch <= last || m.size() > 4) ErrorAt(line, msg::kBadWriteMask);
        last = ch;
        mask |= 1u << ch;
      }
      if (!mask) ErrorAt(line, msg::kBadWriteMask);
    }
    if (pixel_ && minor_ < 4 && mask != 0xF && mask != 0x7 && mask != 0x8)
      ErrorAt(line, msg::kBadWriteMask);
    if (r.isA0 && (op.opcode != 1 || mask != 0x1)) ErrorAt(line, msg::kBadDestination);
    // Fog and point size are scalars; the stream carries a full mask for them whatever the
    // source wrote, as the platform's assembler does.
    if (r.type == tok::kRastOut && r.number != 0) mask = 0xF;
    // Pixel texture instructions write the stage's register: t# before ps.1.4, r# in ps.1.4.
    if (pixel_ && op.kind == OpKind::Texture) {
      bool ok = minor_ == 4 ? (r.type == tok::kTemp || (op.opcode == 65 && r.isT)) : r.isT;
      if (op.opcode == 87 && r.number != 5) ok = false;  // texdepth writes r5
      if (!ok) ErrorAt(line, msg::kBadDestination);
    }
    out_.tokens.push_back(tok::kParamBit | ((r.type & 7) << 28) | ((r.type >> 3) << 11) |
                          (shift << 24) | saturate | (mask << 16) | r.number);
    return mask;
  }

  void ParseSource(const OpInfo& op, int index) {
    SkipSpace();
    int line = line_;
    bool negate = false, complement = false;
    if (Peek() == '-') {
      negate = true;
      Advance();
      SkipSpace();
    }
    if (Peek() == '1') {
      Advance();
      SkipSpace();
      if (Peek() != '-' || negate || !pixel_) ErrorAt(line, msg::kBadModifier);
      Advance();
      complement = true;
    }
    Register r = ParseRegisterName(false);
    uint32_t swizzle = 0xE4;
    bool swizzleSeen = false;
    std::string mod;
    // Swizzle and modifier in either order: t0_bx2.a, t0.a_bx2.
    for (;;) {
      if (Peek() == '.' && !swizzleSeen) {
        Advance();
        std::string s = ReadLetters();
        if (s.empty() || s.size() > 4) ErrorAt(line, msg::kBadSwizzle);
        swizzle = 0;
        int ch = 0;
        for (size_t i = 0; i < 4; ++i) {
          if (i < s.size()) {
            ch = Channel(s[i]);
            if (ch < 0) ErrorAt(line, msg::kBadSwizzle);
          }
          swizzle |= uint32_t(ch) << (2 * i);
        }
        swizzleSeen = true;
      } else if (Peek() == '_' && mod.empty()) {
        Advance();
        mod = "_" + ReadLetters();
      } else {
        break;
      }
    }
    uint32_t modifier = 0;
    if (!mod.empty()) {
      if (!pixel_ || complement) ErrorAt(line, msg::kBadModifier);
      bool texSrc = op.kind == OpKind::Texture && minor_ == 4;
      if (mod == "_bias") modifier = negate ? 3 : 2;
      else if (mod == "_bx2") modifier = negate ? 5 : 4;
      else if (mod == "_x2" && minor_ == 4) modifier = negate ? 8 : 7;
      else if ((mod == "_dz" || mod == "_dw") && texSrc && !negate) modifier = mod == "_dz" ? 9 : 10;
      else ErrorAt(line, std::string(msg::kBadModifier) + " '" + mod + "'");
    } else if (complement) {
      modifier = 6;
    } else if (negate) {
      modifier = 1;
    }
    if (pixel_) CheckPixelSource(op, index, r, swizzle, line);
    if (!pixel_ && r.isConst) {
      // One constant register per vertex instruction (the same one may be read twice).
      uint32_t key = r.number | (r.relative ? 0x10000u : 0);
      if (constReads_ && key != firstConst_) ErrorAt(line, msg::kTooManyConstantReads);
      firstConst_ = key;
      ++constReads_;
    }
    if (r.isConst && !r.relative && r.number >= (pixel_ ? 8u : 96u))
      ErrorAt(line, msg::kRegisterRange);
    out_.tokens.push_back(tok::kParamBit | ((r.type & 7) << 28) | ((r.type >> 3) << 11) |
                          (modifier << 24) | (swizzle << 16) | (r.relative ? tok::kRelative : 0) |
                          r.number);
  }

  void CheckPixelSource(const OpInfo& op, int index, const Register& r, uint32_t swizzle,
                        int line) {
    bool replicate = swizzle == 0x00 || swizzle == 0x55 || swizzle == 0xAA || swizzle == 0xFF;
    bool ok = swizzle == 0xE4 || replicate;
    if (op.kind == OpKind::Texture) {
      if (minor_ == 4) {
        // texld/texcrd read a coordinate set (phase 2 may also read a temporary for texld).
        ok = swizzle == 0xE4 || swizzle == 0xA4 || swizzle == 0xF4;
        bool regOk = r.isT || (op.opcode == 66 && r.type == tok::kTemp && phaseSeen_);
        if (!regOk) ErrorAt(line, msg::kBadSource);
      } else {
        bool regOk = r.isT || (op.opcode == 76 && index == 1 && r.isConst);
        if (!regOk || swizzle != 0xE4) ErrorAt(line, msg::kBadSource);
      }
    } else if (minor_ == 4 && r.isT && op.opcode != tok::kOpBem) {
      // ps.1.4 arithmetic reads coordinates through texcrd; bem alone may read them itself,
      // as the runtime takes `bem r2.rg, t0, r1`.
      ErrorAt(line, msg::kBadSource);
    }
    if (!ok) ErrorAt(line, msg::kBadSwizzle);
  }

  // def c#, f, f, f, f
  void ParseDef() {
    SkipSpace();
    int line = line_;
    Register r = ParseRegisterName(false);
    if (!r.isConst || r.relative) ErrorAt(line, msg::kBadDestination);
    uint32_t values[4];
    for (uint32_t& v : values) {
      Expect(',', msg::kExpectedComma);
      float f = ParseFloat();
      std::memcpy(&v, &f, 4);
    }
    if (pixel_) {
      out_.tokens.push_back(tok::kOpDef);
      out_.tokens.push_back(tok::kParamBit | (tok::kConst << 28) | (0xFu << 16) | r.number);
      out_.tokens.insert(out_.tokens.end(), values, values + 4);
    } else {
      out_.declConstants.push_back(tok::DeclConst(r.number, 1));
      out_.declConstants.insert(out_.declConstants.end(), values, values + 4);
    }
  }

  float ParseFloat() {
    SkipSpace();
    std::string text;
    if (Peek() == '-' || Peek() == '+') {
      text += Peek();
      Advance();
      SkipSpace();
    }
    bool digits = false;
    while (!AtEnd() && (IsDigit(Peek()) || Peek() == '.')) {
      digits |= IsDigit(Peek());
      text += Peek();
      Advance();
    }
    if (!digits) Error(msg::kExpectedNumber);
    if (Lower(Peek()) == 'e') {
      text += 'e';
      Advance();
      if (Peek() == '-' || Peek() == '+') {
        text += Peek();
        Advance();
      }
      if (!IsDigit(Peek())) Error(msg::kExpectedNumber);
      while (IsDigit(Peek())) {
        text += Peek();
        Advance();
      }
    }
    if (Lower(Peek()) == 'f') Advance();
    if (text.size() > 64) Error(msg::kExpectedNumber);
    return std::strtof(text.c_str(), nullptr);
  }

  std::string_view src_;
  size_t pos_ = 0;
  int line_;
  bool pixel_ = false;
  uint32_t major_ = 0, minor_ = 0, version_ = 0;
  AsmOutput out_;
  bool phaseSeen_ = false, arithSeen_ = false, lastWasArith_ = false;
  int texCount_ = 0, arithCount_ = 0, slots_ = 0;
  uint32_t lastMask_ = 0xF;
  int constReads_ = 0;
  uint32_t firstConst_ = ~0u;
};

}  // namespace

AsmOutput AssembleShader(std::string_view source, int firstLine) {
  return Assembler(source, firstLine).Run();
}

std::string FormatAsmError(const AsmError& error) {
  return "line " + std::to_string(error.line) + ": " + error.message;
}

}  // namespace d3dx8pure
