/*
 * Turns a parsed effect into the bytes of its compiled form. Writer::Run first builds the shaders'
 * final code, since states copy it later, then walks parameters and techniques: the body grows
 * word by word, while names, types and values go into records_ and the body holds their byte
 * offsets. Texts, shader code and the names of bound parameters gather in strings_ and resources_,
 * which follow the techniques. A problem found on the way is thrown by Fail and becomes the error
 * text in WriteEffect.
 */
#include "fx2_writer.h"

#include <cstring>
#include <map>

#include "fx2_format.h"
#include "fx2_states.h"
#include "shader_tokens.h"

namespace fx2 {
namespace {

using d3dx8pure::EffectDescription;
using d3dx8pure::EffectParameter;
using d3dx8pure::ParamType;
using d3dx8pure::StateAssignment;
using d3dx8pure::StateKind;
using d3dx8pure::ValueType;

struct WriteError {
  int line;
  std::string message;
};

[[noreturn]] void Fail(int line, const std::string& message) { throw WriteError{line, message}; }

uint32_t Bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}

struct TypeDesc {
  uint32_t type, klass, rows, columns;
};
constexpr TypeDesc kInt{kTypeInt, kClassScalar, 1, 1};
constexpr TypeDesc kFloat{kTypeFloat, kClassScalar, 1, 1};
constexpr TypeDesc kVector{kTypeFloat, kClassVector, 1, 4};
constexpr TypeDesc kMatrix{kTypeFloat, kClassMatrixRows, 4, 4};
constexpr TypeDesc kTexture{kTypeTexture, kClassObject, 0, 0};
constexpr TypeDesc kString{kTypeString, kClassObject, 0, 0};

TypeDesc TypeOf(ParamType t) {
  switch (t) {
    case ParamType::Dword: return kInt;
    case ParamType::Float: return kFloat;
    case ParamType::Vector: return kVector;
    case ParamType::Matrix: return kMatrix;
    case ParamType::Texture: return kTexture;
    case ParamType::String: return kString;
  }
  return kInt;
}

// Everything the body points at (names, type descriptions, values) goes first, in `records`;
// the body follows it. Offsets count from the byte after the 8-byte header.
class Writer {
 public:
  explicit Writer(const EffectDescription& fx) : fx_(fx) {}

  std::vector<uint8_t> Run() {
    // Must come before any Name or Typedef call, because both use this offset for empty names. It
    // is a single zero word, a length of 0 with no bytes after it.
    emptyName_ = Record({0});
    PrepareShaders();
    std::vector<uint32_t> body;
    body.push_back(uint32_t(fx_.parameters.size()));
    body.push_back(uint32_t(fx_.techniques.size()));
    body.push_back(0);
    // The number of objects is known only after the techniques are written, so this remembers
    // where the placeholder is. An index stays valid while the body grows; a pointer would not.
    size_t objectCountAt = body.size();
    body.push_back(0);
    for (const EffectParameter& p : fx_.parameters) WriteParameter(body, p);
    for (size_t t = 0; t < fx_.techniques.size(); ++t) WriteTechnique(body, uint32_t(t));
    // Numbering starts at 1, so the value is one above the last number given out: a texture
    // parameter and one shader state take 1 and 2, and 3 is written here.
    body[objectCountAt] = nextObject_;
    body.push_back(uint32_t(strings_.size()));
    body.push_back(uint32_t(resources_.size()));
    for (const auto& s : strings_) body.insert(body.end(), s.begin(), s.end());
    for (const auto& r : resources_) body.insert(body.end(), r.begin(), r.end());

    std::vector<uint8_t> out;
    Put(out, kTag);
    Put(out, uint32_t(records_.size() * 4));
    for (uint32_t w : records_) Put(out, w);
    for (uint32_t w : body) Put(out, w);
    return out;
  }

 private:
  static void Put(std::vector<uint8_t>& out, uint32_t w) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(w >> (8 * i)));
  }
  // Writes the length in bytes, then the bytes packed low byte first into words, with zeros
  // filling the last one. The five bytes of "abcd" with its terminator give 5, 0x64636261, 0, so
  // the true length survives the padding.
  static void PutBytes(std::vector<uint32_t>& to, const void* data, size_t size) {
    to.push_back(uint32_t(size));
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; i += 4) {
      uint32_t w = 0;
      for (size_t k = 0; k < 4 && i + k < size; ++k) w |= uint32_t(p[i + k]) << (8 * k);
      to.push_back(w);
    }
  }
  uint32_t Record(const std::vector<uint32_t>& words) {
    uint32_t at = uint32_t(records_.size() * 4);
    records_.insert(records_.end(), words.begin(), words.end());
    return at;
  }
  uint32_t Name(const std::string& name) {
    if (name.empty()) return emptyName_;
    std::vector<uint32_t> words;
    std::string text = name;
    text.push_back('\0');
    PutBytes(words, text.data(), text.size());
    return Record(words);
  }
  uint32_t Typedef(const TypeDesc& t, const std::string& name) {
    std::vector<uint32_t> w = {t.type, t.klass, Name(name), emptyName_, 0};
    if (t.klass == kClassVector) {
      // A vector puts its columns before its rows, so kVector writes 4, 1; the scalar and matrix
      // branch below uses the opposite order.
      w.push_back(t.columns);
      w.push_back(t.rows);
    } else if (t.klass != kClassObject) {
      w.push_back(t.rows);
      w.push_back(t.columns);
    }
    return Record(w);
  }
  uint32_t NewObject() { return nextObject_++; }

  // Values: numbers as they are stored, an object as its number.
  uint32_t Value(const TypeDesc& t, const float* floats, uint32_t dword) {
    if (t.klass == kClassObject) return Record({dword});
    std::vector<uint32_t> w;
    if (t.type == kTypeInt) {
      w.push_back(dword);
    } else {
      // Without floats the value is all zeros but keeps its full size, 16 words for a matrix;
      // WriteState relies on this for a value that comes from a parameter.
      for (uint32_t i = 0; i < t.rows * t.columns; ++i) w.push_back(floats ? Bits(floats[i]) : 0);
    }
    return Record(w);
  }

  void WriteParameter(std::vector<uint32_t>& body, const EffectParameter& p) {
    TypeDesc t = TypeOf(p.type);
    uint32_t value;
    if (p.type == ParamType::Texture) {
      value = Value(t, nullptr, NewObject());
    } else if (p.type == ParamType::String) {
      // The same number goes into the value record and at the head of the strings_ entry, which is
      // what joins the parameter to its text.
      uint32_t id = NewObject();
      value = Value(t, nullptr, id);
      std::vector<uint32_t> s = {id};
      std::string text = p.text;
      text.push_back('\0');
      PutBytes(s, text.data(), text.size());
      strings_.push_back(s);
    } else {
      value = Value(t, p.floats, p.dword);
    }
    body.insert(body.end(), {Typedef(t, p.name), value, 0, 0});
  }

  // ---- shaders: each pass's constants go into its shaders ----
  void PrepareShaders() {
    code_.resize(fx_.shaders.size());
    std::vector<std::vector<ShaderConstant>> constants(fx_.shaders.size());
    std::vector<std::vector<ShaderDef>> defs(fx_.shaders.size());
    for (const auto& technique : fx_.techniques) {
      for (const auto& pass : technique.passes) {
        // Both shaders are looked up over the whole pass before the constants are read, so a
        // constant may stand above its shader in the text. If a pass sets a shader twice, the last
        // one takes the constants.
        int vertex = -1, pixel = -1;
        for (const StateAssignment& a : pass.states) {
          if (a.state->kind == StateKind::VertexShader && a.shader >= 0) vertex = a.shader;
          if (a.state->kind == StateKind::PixelShader && a.shader >= 0) pixel = a.shader;
        }
        for (const StateAssignment& a : pass.states) {
          bool vs = a.state->kind == StateKind::VertexConstant;
          if (!vs && a.state->kind != StateKind::PixelConstant) continue;
          int target = vs ? vertex : pixel;
          if (target < 0) {
            Fail(a.line, std::string(a.state->name) + " needs a " + (vs ? "vertex" : "pixel") +
                             " shader assembled in the same pass");
          }
          BindConstant(a, constants[size_t(target)], defs[size_t(target)]);
        }
      }
    }
    // Shaders without constants go through AddConstants too, because it also checks the version
    // and end tokens. The work is done on a copy in code_, since fx_ is const.
    for (size_t i = 0; i < fx_.shaders.size(); ++i) {
      code_[i] = fx_.shaders[i].function;
      std::string why;
      if (!AddConstants(code_[i], constants[i], defs[i], &why)) Fail(0, why);
    }
  }

  void BindConstant(const StateAssignment& a, std::vector<ShaderConstant>& constants, std::vector<ShaderDef>& defs) {
    const uint32_t count = d3dx8pure::ConstantRegisterCount(a, fx_);
    if (a.index + count > 0xFFFF) Fail(a.line, "shader constant register out of range");
    if (a.param < 0) {
      // Literal numbers become one def per register, and missing components are 0. Six floats over
      // two registers give the second one floats[4], floats[5], 0, 0.
      for (uint32_t k = 0; k < count; ++k) {
        ShaderDef d;
        d.reg = a.index + k;
        for (uint32_t c = 0; c < 4; ++c) {
          size_t at = size_t(k) * 4 + c;
          d.values[c] = at < a.floats.size() ? a.floats[at] : 0.0f;
        }
        defs.push_back(d);
      }
      return;
    }
    const EffectParameter& p = fx_.parameters[size_t(a.param)];
    // A parameter gives a table entry with its name instead of numbers, so its value can be set at
    // run time. Scalars keep the struct's default of 1 row and 1 column, and a vector changes only
    // the columns.
    ShaderConstant c;
    c.name = p.name;
    c.registerIndex = uint16_t(a.index);
    c.registerCount = uint16_t(count);
    c.typeId = uint16_t(p.type == ParamType::Dword ? kTypeInt : kTypeFloat);
    switch (p.type) {
      case ParamType::Dword:
      case ParamType::Float:
        c.classId = kClassScalar;
        break;
      case ParamType::Vector:
        c.classId = kClassVector;
        c.columns = 4;
        break;
      case ParamType::Matrix:
        // Register n + i holds column i of the matrix as SetMatrix stores it.
        c.classId = kClassMatrixColumns;
        c.rows = 4;
        c.columns = 4;
        break;
      default:
        Fail(a.line, "a shader constant takes a number, vector or matrix parameter");
    }
    constants.push_back(c);
  }

  // ---- techniques, passes, states ----
  void WriteTechnique(std::vector<uint32_t>& body, uint32_t t) {
    const auto& technique = fx_.techniques[t];
    body.insert(body.end(), {Name(technique.name), 0, uint32_t(technique.passes.size())});
    for (uint32_t p = 0; p < technique.passes.size(); ++p) {
      const auto& pass = technique.passes[p];
      // Position of the third word of the pass header pushed next. The count can't be taken from
      // pass.states.size(), because constant assignments are skipped below.
      size_t stateCountAt = body.size() + 2;
      body.insert(body.end(), {Name(pass.name), 0, 0});
      uint32_t written = 0;
      for (const StateAssignment& a : pass.states) {
        if (a.state->kind == StateKind::VertexConstant || a.state->kind == StateKind::PixelConstant) continue;
        // Only written states advance the index, so a constant followed by a shader leaves the
        // shader as state 0. The resource entries name their state by this index.
        WriteState(body, a, t, p, written++);
      }
      body[stateCountAt] = written;
    }
  }

  // Color accepts a Dword parameter and Scalar a Float one, as each pair is stored alike. Shaders
  // and other unlisted state types reach the default, so they can't take a parameter.
  static bool Fits(ValueType state, ParamType param) {
    switch (state) {
      case ValueType::Dword:
      case ValueType::Color: return param == ParamType::Dword;
      case ValueType::Float:
      case ValueType::Scalar: return param == ParamType::Float;
      case ValueType::Vector: return param == ParamType::Vector;
      case ValueType::Matrix: return param == ParamType::Matrix;
      case ValueType::Texture: return param == ParamType::Texture;
      default: return false;
    }
  }

  void WriteState(std::vector<uint32_t>& body, const StateAssignment& a, uint32_t technique, uint32_t pass,
                  uint32_t stateIndex) {
    MappedState m;
    std::string why;
    if (!MapState(a, &m, &why)) Fail(a.line, why);
    uint32_t typedefAt, valueAt;
    // A state bound to a parameter gets a zero value, or a fresh object number, as a placeholder.
    // The real link is the resource entry, which carries the parameter's name and the technique,
    // pass and state it belongs to.
    if (a.param >= 0) {
      const EffectParameter& p = fx_.parameters[size_t(a.param)];
      if (!Fits(a.state->type, p.type)) Fail(a.line, "the parameter '" + p.name + "' does not fit " + std::string(a.state->name));
      TypeDesc t = TypeOf(p.type);
      typedefAt = Typedef(t, "");
      valueAt = Value(t, nullptr, t.klass == kClassObject ? NewObject() : 0);
      std::vector<uint32_t> r = {technique, pass, 0, stateIndex, kUsageParameterName};
      std::string name = p.name;
      name.push_back('\0');
      PutBytes(r, name.data(), name.size());
      resources_.push_back(r);
    } else if (a.state->type == ValueType::Shader && a.shader >= 0) {
      const bool pixel = a.state->kind == StateKind::PixelShader;
      TypeDesc t{pixel ? kTypePixelShader : kTypeVertexShader, kClassObject, 0, 0};
      typedefAt = Typedef(t, "");
      valueAt = Value(t, nullptr, NewObject());
      std::vector<uint32_t> r = {technique, pass, 0, stateIndex, kUsageCode};
      const std::vector<uint32_t>& code = code_[size_t(a.shader)];
      PutBytes(r, code.data(), code.size() * 4);
      resources_.push_back(r);
    } else {
      auto floatAt = [&](size_t i) { return i < a.floats.size() ? Bits(a.floats[i]) : 0u; };
      std::vector<uint32_t> words;
      TypeDesc t = kInt;
      switch (a.state->type) {
        case ValueType::Float:  // the float's bits, as the device takes them
          t = kFloat;
          words = {a.dword};
          break;
        // Float and Scalar both end as one float word, but Float's bits are already in a.dword,
        // while Scalar's number is taken from floats.
        case ValueType::Scalar:
          t = kFloat;
          words = {floatAt(0)};
          break;
        case ValueType::Vector:
          t = kVector;
          for (size_t i = 0; i < 4; ++i) words.push_back(floatAt(i));
          break;
        case ValueType::Matrix:
          t = kMatrix;
          for (size_t i = 0; i < 16; ++i) words.push_back(floatAt(i));
          break;
        default:  // numbers, colours, NULL textures and shaders, vertex formats
          words = {a.dword};
          break;
      }
      typedefAt = Typedef(t, "");
      valueAt = Record(words);
    }
    body.insert(body.end(), {m.operation, m.index, typedefAt, valueAt});
  }

  const EffectDescription& fx_;
  std::vector<uint32_t> records_;
  std::vector<std::vector<uint32_t>> strings_, resources_;
  std::vector<std::vector<uint32_t>> code_;
  uint32_t emptyName_ = 0;
  uint32_t nextObject_ = 1;  // object 0 means none
};

}  // namespace

// If Run throws, neither assignment happens, so bytes stays empty and ok false. Only WriteError is
// caught; something like std::bad_alloc passes on to the caller.
WriteResult WriteEffect(const EffectDescription& fx) {
  WriteResult result;
  try {
    result.bytes = Writer(fx).Run();
    result.ok = true;
  } catch (const WriteError& e) {
    result.error = e.line > 0 ? "line " + std::to_string(e.line) + ": " + e.message : e.message;
  }
  return result;
}

}  // namespace fx2
