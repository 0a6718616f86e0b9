// Recursive descent over the effect grammar written down in d3dx8/EFFECT_LANGUAGE.md.
#include "d3dx8pure/effect_parser.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "d3dx8pure/effect_declaration.h"
#include "d3dx8pure/effect_lexer.h"
#include "d3dx8pure/effect_messages.h"
#include "d3dx8pure/shader_asm.h"

namespace d3dx8pure {

namespace {

namespace msg = effect_messages;

// Thrown by Fail and caught in ParseEffect, so the first error ends the parse.
struct ParseError {
  int line;
  std::string message;
};

uint32_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

// Takes red, green, blue, alpha and packs them as ARGB, rounding to nearest: 0.5 becomes 127.5 +
// 0.5 = 128. (1, 0.5, 0, 1) gives 0xFFFF8000.
uint32_t PackColour(const float* c) {
  auto channel = [](float v) {
    if (!(v > 0.0f)) return 0u;  // also NaN
    if (v >= 1.0f) return 255u;
    return uint32_t(v * 255.0f + 0.5f);
  };
  return (channel(c[3]) << 24) | (channel(c[0]) << 16) | (channel(c[1]) << 8) | channel(c[2]);
}

// Reads the text once from front to back with one token of lookahead and collects the result in
// fx_. References are resolved as they are met, so a parameter must be declared above the
// technique that names it. Any failure throws, and the half-built fx_ is then dropped with the
// parser.
class Parser {
 public:
  Parser(std::string_view text, const ShaderAssembler* assemble) : lex_(text), assemble_(assemble) {}

  EffectDescription Run() {
    for (;;) {
      Token t = Take();
      if (t.kind == TokenKind::End) break;
      if (t.kind != TokenKind::Identifier) Fail(t.line, msg::kExpectedTopLevel);
      if (EqualsNoCase(t.text, "technique")) {
        ParseTechnique();
        continue;
      }
      ParamType type;
      if (!ParamTypeOf(t.text, &type)) Fail(t.line, msg::kExpectedTopLevel);
      ParseParameter(type);
    }
    // fx_ is moved out, so a parser object is good for a single Run.
    return std::move(fx_);
  }

 private:
  // ---- tokens ----
  Token Take() {
    if (havePeek_) {
      havePeek_ = false;
      return std::move(peek_);
    }
    return lex_.Next();
  }
  // The reference points at peek_, which Take moves from and a later Peek may overwrite. Copy what
  // is needed before taking the token.
  const Token& Peek() {
    if (!havePeek_) {
      peek_ = lex_.Next();
      havePeek_ = true;
    }
    return peek_;
  }
  // Needs both the pointer and the callable behind it to be set. The answer picks the assembler in
  // ParseShaderValue and decides whether a vertex shader may begin at asm without a decl block.
  bool External() const { return assemble_ && *assemble_; }
  bool IsPunct(const Token& t, char c) { return t.kind == TokenKind::Punct && t.punct == c; }
  bool IsWord(const Token& t, const char* w) {
    return t.kind == TokenKind::Identifier && EqualsNoCase(t.text, w);
  }
  [[noreturn]] void Fail(int line, const std::string& message) {
    throw ParseError{line, message};
  }
  Token Expect(char c) {
    Token t = Take();
    if (!IsPunct(t, c)) Fail(t.line, std::string("expected '") + c + "'");
    return t;
  }
  std::string ExpectName() {
    Token t = Take();
    if (t.kind != TokenKind::Identifier) Fail(t.line, msg::kExpectedName);
    return t.text;
  }

  static bool ParamTypeOf(const std::string& word, ParamType* type) {
    static const struct {
      const char* name;
      ParamType type;
    } kTypes[] = {{"dword", ParamType::Dword},   {"float", ParamType::Float},
                  {"vector", ParamType::Vector}, {"matrix", ParamType::Matrix},
                  {"texture", ParamType::Texture}, {"string", ParamType::String}};
    for (const auto& k : kTypes)
      if (EqualsNoCase(word, k.name)) return *type = k.type, true;
    return false;
  }

  // ---- numbers ----
  static bool IsFloatLiteral(const std::string& s) {
    // Hexadecimal is ruled out first, with or without a sign, because 'e' and 'f' are also hex
    // digits: 0xFE would otherwise pass for a float.
    if (s.size() > 1 && (s[1] == 'x' || s[1] == 'X' || (s.size() > 2 && (s[2] == 'x' || s[2] == 'X'))))
      return false;
    return s.find_first_of(".eEfF") != std::string::npos;
  }
  float NumberAsFloat(const Token& t) {
    if (!IsFloatLiteral(t.text)) {
      // An integer literal keeps its sign: "-2" in a vector is -2.0, not the wrapped 0xFFFFFFFE.
      uint32_t u = NumberAsInteger(t);
      // For "-2", u is 0xFFFFFFFE and 0 - u is 2, which gives -2.0.
      return t.text[0] == '-' ? -float(0u - u) : float(u);
    }
    std::string s = t.text;
    // strtof does not accept the suffix and would stop at it, which the check on end below would
    // report as an error.
    if (!s.empty() && (s.back() == 'f' || s.back() == 'F')) s.pop_back();
    char* end = nullptr;
    float f = std::strtof(s.c_str(), &end);
    // The whole token must be consumed: the lexer lets "1.2.3" through as one number, and strtof
    // stops before ".3".
    if (!end || *end) Fail(t.line, msg::kExpectedNumber);
    return f;
  }
  // Integers wrap to 32 bits as C does (-1 is 0xFFFFFFFF); floats convert by truncation.
  uint32_t NumberAsInteger(const Token& t) {
    if (IsFloatLiteral(t.text)) {
      float f = NumberAsFloat(t);
      // Out-of-range values and NaN become 0, since converting them to an integer would be
      // undefined in C++.
      if (!(f > -2147483648.0f && f < 4294967296.0f)) return 0;
      // Negative values pass through int32_t because a direct conversion to unsigned is undefined:
      // -1.5 gives -1, stored as 0xFFFFFFFF.
      return f < 0 ? uint32_t(int32_t(f)) : uint32_t(f);
    }
    const char* s = t.text.c_str();
    bool negative = *s == '-';
    if (*s == '-' || *s == '+') ++s;
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // fail a good number.
    errno = 0;
    char* end = nullptr;
    // Base 0 reads the prefix: "0x10" is 16, "010" is octal 8 and "10" is ten. Characters left
    // over, such as the 'g' of "0x1g", fail below.
    unsigned long long v = std::strtoull(s, &end, 0);
    if (!end || *end || errno == ERANGE || v > 0xFFFFFFFFull) Fail(t.line, msg::kExpectedNumber);
    uint32_t u = uint32_t(v);
    return negative ? uint32_t(0u - u) : u;
  }

  // (a, b, ...) with nested parentheses flattened, or a single number.
  void ParseFloatList(std::vector<float>& out, size_t max) {
    Token t = Take();
    if (t.kind == TokenKind::Number) {
      out.push_back(NumberAsFloat(t));
      return;
    }
    if (!IsPunct(t, '(')) Fail(t.line, msg::kExpectedValue);
    ParseTupleBody(out, max, 0);
  }
  // The opening parenthesis has already been taken. All levels append to the same list, so max
  // limits the total: ((1, 2), (3, 4)) gives four values. Empty parentheses and a trailing comma
  // fail, because a value must follow each '(' and ','.
  void ParseTupleBody(std::vector<float>& out, size_t max, int depth) {
    // Limits the recursion to five open parentheses, counting the outer one at depth 0.
    if (depth > 4) Fail(Peek().line, msg::kExpectedNumber);
    for (;;) {
      Token t = Take();
      if (IsPunct(t, '(')) {
        ParseTupleBody(out, max, depth + 1);
      } else if (t.kind == TokenKind::Number) {
        if (out.size() >= max) Fail(t.line, msg::kTooManyValues);
        out.push_back(NumberAsFloat(t));
      } else {
        Fail(t.line, msg::kExpectedNumber);
      }
      Token sep = Take();
      if (IsPunct(sep, ')')) return;
      if (!IsPunct(sep, ',')) Fail(sep.line, "expected ',' or ')'");
    }
  }

  // ---- parameters ----
  void ParseParameter(ParamType type) {
    EffectParameter p;
    p.type = type;
    p.line = Peek().line;
    p.name = ExpectName();
    // Parameters are compared only with other parameters, so a technique may carry the same name.
    if (fx_.FindParameter(p.name) >= 0) Fail(p.line, std::string(msg::kDuplicateName) + " '" + p.name + "'");
    Token t = Take();
    if (IsPunct(t, '=')) {
      ParseParameterValue(p);
      t = Take();
    }
    if (!IsPunct(t, ';')) Fail(t.line, "expected ';'");
    // Added only once complete; its position in the vector is the index that
    // StateAssignment::param and usesParameter refer to.
    fx_.parameters.push_back(std::move(p));
  }

  void ParseParameterValue(EffectParameter& p) {
    int line = Peek().line;
    std::vector<float> list;
    switch (p.type) {
      case ParamType::Dword: {
        Token t = Take();
        if (t.kind == TokenKind::Number) p.dword = NumberAsInteger(t);
        else if (IsWord(t, "true")) p.dword = 1;
        else if (IsWord(t, "false")) p.dword = 0;
        else Fail(t.line, msg::kExpectedParameterValue);
        return;
      }
      case ParamType::Float: {
        Token t = Take();
        if (t.kind != TokenKind::Number) Fail(t.line, msg::kExpectedParameterValue);
        p.floats[0] = NumberAsFloat(t);
        return;
      }
      case ParamType::Vector:
      case ParamType::Matrix:
        // The limit keeps the copy below within the 4 or 16 floats meant for the type. A shorter
        // list, or a single number, sets the leading floats and leaves the others as they were.
        ParseFloatList(list, p.type == ParamType::Vector ? 4 : 16);
        for (size_t i = 0; i < list.size(); ++i) p.floats[i] = list[i];
        return;
      case ParamType::String: {
        Token t = Take();
        if (t.kind != TokenKind::String) Fail(t.line, msg::kExpectedParameterValue);
        p.text = t.text;
        return;
      }
      case ParamType::Texture:
        // Texture parameters take no initial value in the source, so an '=' after one is an error.
        Fail(line, msg::kExpectedParameterValue);
    }
  }

  // ---- techniques ----
  void ParseTechnique() {
    EffectTechnique tech;
    int line = Peek().line;
    tech.name = ExpectName();
    if (fx_.FindTechnique(tech.name) >= 0)
      Fail(line, std::string(msg::kDuplicateName) + " '" + tech.name + "'");
    // Sized to the parameters declared so far. One declared after this technique has no entry
    // here, so readers must compare an index with the size first.
    tech.usesParameter.assign(fx_.parameters.size(), false);
    // Lets ParseValue, several calls down, mark the parameters this technique uses. It points at a
    // local, so it is cleared before tech is moved away.
    current_ = &tech;
    Expect('{');
    for (;;) {
      Token t = Take();
      if (IsPunct(t, '}')) break;
      if (!IsWord(t, "pass")) Fail(t.line, msg::kExpectedPass);
      EffectPass pass;
      // The pass name is optional and, unlike a technique name, is not checked for duplicates.
      if (Peek().kind == TokenKind::Identifier) pass.name = Take().text;
      Expect('{');
      for (;;) {
        Token s = Take();
        if (IsPunct(s, '}')) break;
        if (s.kind != TokenKind::Identifier) Fail(s.line, msg::kExpectedState);
        pass.states.push_back(ParseAssignment(s));
      }
      tech.passes.push_back(std::move(pass));
    }
    current_ = nullptr;
    fx_.techniques.push_back(std::move(tech));
  }

  // Parses the rest of `name[index] = value;` after the name. The state found by name steers
  // everything that follows: whether an index is needed, how the value is read and which range
  // applies.
  StateAssignment ParseAssignment(const Token& nameToken) {
    StateAssignment a;
    a.line = nameToken.line;
    a.state = FindState(nameToken.text);
    if (!a.state) Fail(a.line, std::string(msg::kUnknownState) + " '" + nameToken.text + "'");
    const StateInfo& st = *a.state;
    if (IsPunct(Peek(), '[')) {
      Take();
      Token n = Take();
      // Floats and negative numbers are refused here, because NumberAsInteger would truncate or
      // wrap them instead of failing.
      if (n.kind != TokenKind::Number || IsFloatLiteral(n.text) || n.text[0] == '-')
        Fail(n.line, msg::kExpectedIndex);
      a.index = NumberAsInteger(n);
      Expect(']');
      // A state whose indexCount is 0 accepts no index at all, not even [0].
      if (a.index >= st.indexCount) Fail(n.line, msg::kIndexRange);
    } else if (st.indexCount && st.kind != StateKind::Transform) {
      Fail(Peek().line, msg::kExpectedIndex);  // Texture[n], ColorOp[n], ... need their stage
    }
    Expect('=');
    bool block = ParseValue(a);
    // The semicolon may be left out only after a value that ended in a shader block.
    if (IsPunct(Peek(), ';')) Take();
    else if (!block) Fail(Peek().line, "expected ';'");
    // Checked after the value, because its size decides how many registers are written. With an
    // indexCount of 96, a matrix at index 93 would reach 93 + 4 = 97 and fail.
    if ((st.kind == StateKind::VertexConstant || st.kind == StateKind::PixelConstant) &&
        a.index + ConstantRegisters(a) > st.indexCount)
      Fail(a.line, msg::kIndexRange);
    return a;
  }

  uint32_t ConstantRegisters(const StateAssignment& a) { return ConstantRegisterCount(a, fx_); }

  // Tells whether a parameter of type p may stand in <name> for a state that expects v. Dword and
  // float parameters are interchangeable for the single-number kinds, and a Constant takes any
  // numeric type.
  bool ParamFits(ValueType v, ParamType p) {
    switch (v) {
      case ValueType::Dword: case ValueType::Float: case ValueType::Scalar:
        return p == ParamType::Dword || p == ParamType::Float;
      case ValueType::Color: return p == ParamType::Dword || p == ParamType::Vector;
      case ValueType::Vector: return p == ParamType::Vector;
      case ValueType::Matrix: return p == ParamType::Matrix;
      case ValueType::Texture: return p == ParamType::Texture;
      case ValueType::Shader: return p == ParamType::Dword;
      case ValueType::Constant:
        return p != ParamType::Texture && p != ParamType::String;
    }
    return false;
  }

  // Returns true when the value ended in a block (the ';' after it is optional).
  bool ParseValue(StateAssignment& a) {
    const StateInfo& st = *a.state;
    const Token& first = Peek();
    // Copied now because first refers to peek_, which the calls below replace.
    int line = first.line;
    if (IsPunct(first, '<')) {
      Take();
      std::string name = ExpectName();
      Expect('>');
      a.param = fx_.FindParameter(name);
      if (a.param < 0) Fail(line, std::string(msg::kUnknownParameter) + " '" + name + "'");
      if (!ParamFits(st.type, fx_.parameters[size_t(a.param)].type))
        Fail(line, std::string(msg::kWrongParameterType) + " '" + name + "'");
      // Safe to index: parameters are declared only at the top level, so none can have been added
      // since usesParameter was sized.
      current_->usesParameter[size_t(a.param)] = true;
      return false;
    }
    switch (st.type) {
      case ValueType::Dword:
        a.dword = ParseDwordExpression(st);
        return false;
      case ValueType::Float: {
        Token t = Take();
        if (t.kind != TokenKind::Number) Fail(t.line, msg::kExpectedNumber);
        // The float's bit pattern is stored, as Direct3D render states take floats in a DWORD: 1.0
        // is kept as 0x3F800000.
        a.dword = FloatBits(NumberAsFloat(t));
        return false;
      }
      case ValueType::Color: {
        // A bare number is taken as an already packed colour, so 0xFF00FF00 is used as it stands;
        // a tuple holds channels from 0 to 1.
        if (Peek().kind == TokenKind::Number) {
          a.dword = NumberAsInteger(Take());
          return false;
        }
        std::vector<float> c;
        ParseFloatList(c, 4);
        if (c.size() < 3) Fail(line, msg::kExpectedNumber);
        // Alpha defaults to opaque when only three channels are given.
        float rgba[4] = {c[0], c[1], c[2], c.size() > 3 ? c[3] : 1.0f};
        a.dword = PackColour(rgba);
        return false;
      }
      case ValueType::Vector:
        ParseFloatList(a.floats, 4);
        // Missing components become zero, so a Vector state holds exactly four floats.
        a.floats.resize(4, 0.0f);
        return false;
      case ValueType::Scalar: {
        Token t = Take();
        if (t.kind != TokenKind::Number) Fail(t.line, msg::kExpectedNumber);
        a.floats.assign(1, NumberAsFloat(t));
        return false;
      }
      case ValueType::Matrix:
        ParseFloatList(a.floats, 16);
        // A literal matrix must be complete, unlike the initial value of a matrix parameter.
        if (a.floats.size() != 16) Fail(line, msg::kExpectedNumber);
        return false;
      case ValueType::Constant: {
        // A nonzero st.id fixes the number of registers; otherwise up to 16 floats, four
        // registers, are allowed.
        size_t max = st.id ? st.id * 4 : 16;
        ParseFloatList(a.floats, max);
        // Pads with zeros to whole registers: without a fixed count, 5 floats grow to (5 + 3) / 4
        // * 4 = 8.
        a.floats.resize(st.id ? st.id * 4 : (a.floats.size() + 3) / 4 * 4, 0.0f);
        return false;
      }
      case ValueType::Texture: {
        Token t = Take();
        // A texture can only be set through a parameter; the literals null and 0 both mean none.
        if (IsWord(t, "null") || (t.kind == TokenKind::Number && t.text == "0")) return false;
        Fail(t.line, msg::kExpectedValue);
      }
      case ValueType::Shader:
        return ParseShaderValue(a);
    }
    return false;
  }

  // Combines numbers and names with '|' by OR. Names are looked up for the given state, so the
  // same word may be valid for one state and unknown for another.
  uint32_t ParseDwordExpression(const StateInfo& st) {
    uint32_t value = 0;
    for (;;) {
      Token t = Take();
      if (t.kind == TokenKind::Number) {
        value |= NumberAsInteger(t);
      } else if (t.kind == TokenKind::Identifier) {
        uint32_t v = 0;
        if (!FindEnumValue(st, t.text, &v))
          Fail(t.line, std::string(msg::kUnknownValue) + " '" + t.text + "' for " +
                           std::string(st.name));
        value |= v;
      } else {
        Fail(t.line, msg::kExpectedValue);
      }
      if (!IsPunct(Peek(), '|')) return value;
      Take();
    }
  }

  // Accepts null, a number, an FVF expression, or an asm block with an optional decl in front. The
  // first three leave a.shader unset and put any value in a.dword; only a block adds an entry to
  // fx_.shaders and returns true.
  bool ParseShaderValue(StateAssignment& a) {
    bool pixel = a.state->kind == StateKind::PixelShader;
    Token t = Take();
    if (IsWord(t, "null")) return false;
    if (t.kind == TokenKind::Number) {
      a.dword = NumberAsInteger(t);
      // A pixel shader number may only be 0, while a vertex shader takes any number.
      if (pixel && a.dword) Fail(t.line, msg::kExpectedPixelShader);
      return false;
    }
    EffectShader shader;
    shader.pixel = pixel;
    if (!pixel && IsWord(t, "decl")) {
      ParseDeclaration(shader.declaration);
      t = Take();
      if (!IsWord(t, "asm")) Fail(t.line, "expected 'asm'");
    } else if (IsWord(t, "asm") && (pixel || External())) {
      // Direct3D 9 vertex shaders declare their inputs themselves (dcl_position v0 ...).
    } else if (!pixel && t.kind == TokenKind::Identifier && !IsWord(t, "asm")) {
      // An FVF: XYZ | Normal | Tex1.
      for (;;) {
        uint32_t v;
        if (!FindFvfName(t.text, &v))
          Fail(t.line, std::string(msg::kUnknownValue) + " '" + t.text + "' for VertexShader");
        a.dword |= v;
        // An FVF has no block, so false makes the caller insist on the ';'.
        if (!IsPunct(Peek(), '|')) return false;
        Take();
        t = Take();
      }
    } else {
      Fail(t.line, pixel ? msg::kExpectedPixelShader : msg::kExpectedVertexShader);
    }
    Expect('{');
    int firstLine = 1;
    // The lexer must stand right behind the '{'. Expect leaves no token waiting; a Peek before
    // this call would swallow the first token of the shader text.
    std::string_view body = lex_.RawBlock(&firstLine);
    AsmOutput out = External() ? (*assemble_)(body, firstLine) : AssembleShader(body, firstLine);
    // The assembler is given firstLine, so its error lines can count from the effect text and not
    // from the block.
    if (!out.ok) Fail(out.error.line, out.error.message);
    if (out.isPixelShader != pixel) Fail(firstLine, msg::kWrongShaderKind);
    shader.major = out.major;
    shader.minor = out.minor;
    shader.function = std::move(out.tokens);
    // Constants from the assembler go in front of the end token, where reading of a declaration
    // stops. Pixel shaders have no declaration.
    if (!pixel) {
      shader.declaration.insert(shader.declaration.end(), out.declConstants.begin(),
                                out.declConstants.end());
      shader.declaration.push_back(kDeclEnd);
    }
    // The size before the push is the index the new shader will get.
    a.shader = int(fx_.shaders.size());
    fx_.shaders.push_back(std::move(shader));
    return true;
  }

  // decl { stream 0; float v0[3]; d3dcolor v5; skip 2; fvf XYZ | Diffuse; }
  void ParseDeclaration(std::vector<uint32_t>& decl) {
    Expect('{');
    for (;;) {
      Token t = Take();
      if (IsPunct(t, '}')) return;
      if (t.kind != TokenKind::Identifier) Fail(t.line, msg::kBadDeclaration);
      if (IsWord(t, "stream") || IsWord(t, "skip")) {
        Token n = Take();
        if (n.kind != TokenKind::Number || IsFloatLiteral(n.text)) Fail(n.line, msg::kExpectedNumber);
        uint32_t v = NumberAsInteger(n);
        if (IsWord(t, "stream")) {
          if (v > 15) Fail(n.line, msg::kBadDeclaration);
          decl.push_back(DeclStreamToken(v));
        } else {
          if (v < 1 || v > 15) Fail(n.line, msg::kBadDeclaration);
          // Counted in DWORDs: skip 2 becomes 0x50020000.
          decl.push_back(DeclSkipToken(v));
        }
      } else if (IsWord(t, "fvf")) {
        uint32_t fvf = 0;
        for (;;) {
          Token f = Take();
          uint32_t v;
          if (f.kind != TokenKind::Identifier || !FindFvfName(f.text, &v))
            Fail(f.line, msg::kBadDeclaration);
          fvf |= v;
          if (!IsPunct(Peek(), '|')) break;
          Take();
        }
        // The expansion brings no stream token, so its registers belong to the stream named before
        // it.
        if (!FvfToDeclaration(fvf, decl)) Fail(t.line, msg::kBadDeclaration);
      } else {
        ParseDeclarationRegister(t, decl);
      }
      Expect(';');
    }
  }

  // float v0[3], d3dcolor v5[1], ubyte v2[4], short v0[2].
  void ParseDeclarationRegister(const Token& type, std::vector<uint32_t>& decl) {
    Token r = Take();
    uint32_t reg = 0;
    // Accepts 'v' and one or two digits, so reg stays below 100; DeclRegisterToken then refuses
    // anything above 15.
    if (r.kind != TokenKind::Identifier || r.text.size() < 2 || r.text.size() > 3 ||
        (r.text[0] != 'v' && r.text[0] != 'V'))
      Fail(r.line, msg::kBadDeclaration);
    for (size_t i = 1; i < r.text.size(); ++i) {
      if (r.text[i] < '0' || r.text[i] > '9') Fail(r.line, msg::kBadDeclaration);
      // "v12" gives 1, then 1 * 10 + 2 = 12.
      reg = reg * 10 + uint32_t(r.text[i] - '0');
    }
    uint32_t count = 0;
    if (IsPunct(Peek(), '[')) {
      Take();
      Token n = Take();
      if (n.kind != TokenKind::Number || IsFloatLiteral(n.text)) Fail(n.line, msg::kExpectedNumber);
      count = NumberAsInteger(n);
      // An explicit [0] must fail here, because DeclRegisterToken reads 0 as no count written and
      // would use the default.
      if (count == 0) Fail(n.line, msg::kBadDeclaration);
      Expect(']');
    }
    uint32_t token;
    if (!DeclRegisterToken(type.text, reg, count, &token)) Fail(r.line, msg::kBadDeclaration);
    decl.push_back(token);
  }

  EffectLexer lex_;
  // Borrowed, not owned: the callable must outlive the parser, as it does in ParseEffect.
  const ShaderAssembler* assemble_;
  // Meaningful only while havePeek_ is true.
  Token peek_;
  bool havePeek_ = false;
  EffectDescription fx_;
  // The technique being parsed; null between techniques.
  EffectTechnique* current_ = nullptr;
};

}  // namespace

EffectParseResult ParseEffect(std::string_view text, std::string_view fileName) {
  return ParseEffect(text, fileName, ShaderAssembler());
}

EffectParseResult ParseEffect(std::string_view text, std::string_view fileName, const ShaderAssembler& assemble) {
  EffectParseResult result;
  // Used only as the prefix of error text, which reads like "name(12): message".
  std::string file(fileName.empty() ? std::string_view(msg::kMemoryFileName) : fileName);
  try {
    Parser parser(text, &assemble);
    result.effect = parser.Run();
    // Reached only when Run returns without throwing, so a failed parse leaves result.effect
    // untouched and fills result.error instead.
    result.ok = true;
  } catch (const ParseError& e) {
    result.error = file + "(" + std::to_string(e.line) + "): " + e.message;
  } catch (const LexError& e) {
    result.error = file + "(" + std::to_string(e.line) + "): " + e.message;
  }
  return result;
}

}  // namespace d3dx8pure
