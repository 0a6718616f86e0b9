/*
 * Walks a compiled effect from its body offset and refuses it at the first value that leads
 * outside the data or disagrees with an earlier part. Checker reads in two ways: U32 and Data
 * advance a cursor through consecutive records, while At, Name, Typedef and Value follow offsets
 * without moving it. Run remembers the object kinds, parameter names and states it meets, because
 * the strings and resources at the end refer back to them. A failed test throws Fault, which
 * CheckEffect turns into its returned text.
 */
#include "fx2_check.h"

#include <cstring>
#include <vector>

#include "fx2_format.h"
#include "shader_tokens.h"

namespace fx2 {
namespace {

struct Fault {
  std::string what;
};
[[noreturn]] void Fail(const std::string& what) { throw Fault{what}; }

// Caps the size of objectIsString_, which is allocated from a count found in the data.
constexpr uint32_t kMaxObjects = 1u << 16;

// `bytes` is the size of the value, worked out by Typedef; Value needs it to test that the whole
// value lies inside the data.
struct TypeInfo {
  uint32_t type = 0, klass = 0, bytes = 0;
};

struct StateInfo {
  TypeInfo type;
  uint32_t objectId = 0;
};

// Borrows the data, which must outlive the checker. Once Run has tested the body offset, pos_
// never exceeds size_, and the subtraction size_ - pos_ relies on that.
class Checker {
 public:
  Checker(const uint8_t* base, size_t size) : base_(base), size_(size) {}

  void Run(uint32_t bodyOffset) {
    pos_ = bodyOffset;
    if (pos_ > size_) Fail("body offset beyond the data");
    uint32_t paramCount = U32(), techniqueCount = U32();
    U32();
    objectCount_ = U32();
    if (objectCount_ == 0 || objectCount_ > kMaxObjects) Fail("object count");
    objectIsString_.assign(objectCount_, false);
    // The record size is the fixed part of a record: a parameter has four words, 16 bytes. With
    // 100 bytes left, 100 / 16 is 6, so a count of 7 fails before the loop starts.
    Limit(paramCount, 16, "parameter count");
    Limit(techniqueCount, 12, "technique count");

    for (uint32_t i = 0; i < paramCount; ++i) {
      uint32_t typedefAt = U32(), valueAt = U32();
      U32();  // flags
      uint32_t annotations = U32();
      TypeInfo t = Typedef(typedefAt, &paramNames_);
      uint32_t id = Value(t, valueAt);
      // Typedef accepts the string type only with the object class, so Value has already tested id
      // against objectCount_ and the index is in range.
      if (t.type == kTypeString) objectIsString_[id] = true;
      Limit(annotations, 8, "annotation count");
      for (uint32_t k = 0; k < annotations; ++k) {
        // With nullptr the annotation's name stays out of paramNames_, so a resource cannot refer
        // to it as a parameter.
        TypeInfo a = Typedef(U32(), nullptr);
        if (a.klass == kClassObject) Fail("annotation objects are not written here");
        Value(a, U32());
      }
    }
    for (uint32_t t = 0; t < techniqueCount; ++t) {
      Name(U32());
      if (U32() != 0) Fail("technique annotations are not written here");
      uint32_t passes = U32();
      Limit(passes, 12, "pass count");
      std::vector<std::vector<StateInfo>> technique;
      for (uint32_t p = 0; p < passes; ++p) {
        Name(U32());
        if (U32() != 0) Fail("pass annotations are not written here");
        uint32_t states = U32();
        Limit(states, 16, "state count");
        std::vector<StateInfo> pass;
        for (uint32_t s = 0; s < states; ++s) pass.push_back(State());
        technique.push_back(pass);
      }
      techniques_.push_back(technique);
    }

    uint32_t strings = U32(), resources = U32();
    Limit(strings, 8, "string count");
    Limit(resources, 20, "resource count");
    for (uint32_t i = 0; i < strings; ++i) {
      uint32_t id = U32();
      if (id >= objectCount_ || !objectIsString_[id]) Fail("string for an object that is no string");
      std::string text = Data();
      if (text.empty() || text.back() != '\0') Fail("string without its end");
    }
    for (uint32_t i = 0; i < resources; ++i) Resource();
  }

 private:
  uint32_t U32() {
    if (pos_ > size_ || size_ - pos_ < 4) Fail("truncated");
    uint32_t v;
    std::memcpy(&v, base_ + pos_, 4);
    pos_ += 4;
    return v;
  }
  // Offsets add up in 64 bits, so a huge one cannot wrap round into the data.
  uint32_t At(uint64_t offset) {
    if (offset > size_ || size_ - offset < 4) Fail("offset beyond the data");
    uint32_t v;
    std::memcpy(&v, base_ + offset, 4);
    return v;
  }
  // A count whose records (at least `recordBytes` each) must fit in what is left.
  void Limit(uint32_t count, uint32_t recordBytes, const char* what) {
    if (count > (size_ - pos_) / recordBytes) Fail(what);
  }
  // Size-prefixed bytes at the cursor, padded to 4.
  std::string Data() {
    uint32_t n = U32();
    // Rounds up to a multiple of 4: 5 bytes of content take up 8. The cursor skips the padding,
    // but only the n bytes are returned.
    size_t padded = (size_t(n) + 3) & ~size_t(3);
    if (padded > size_ - pos_) Fail("data beyond the end");
    std::string out(reinterpret_cast<const char*>(base_ + pos_), n);
    pos_ += uint32_t(padded);
    return out;
  }
  std::string Name(uint64_t offset) {
    uint32_t n = At(offset);
    // At has shown that four bytes exist at the offset, so this subtraction cannot wrap. The size
    // counts the closing zero, which is required and then left out of the result; size 0 is an
    // empty name.
    if (n > size_ - offset - 4) Fail("name beyond the data");
    if (n == 0) return "";
    const char* text = reinterpret_cast<const char*>(base_ + offset + 4);
    if (text[n - 1] != '\0') Fail("name without its end");
    return std::string(text, n - 1);
  }

  TypeInfo Typedef(uint64_t offset, std::vector<std::string>* names) {
    TypeInfo t;
    t.type = At(offset);
    t.klass = At(offset + 4);
    std::string name = Name(At(offset + 8));
    Name(At(offset + 12));
    if (At(offset + 16) != 0) Fail("arrays are not written here");
    switch (t.klass) {
      case kClassScalar:
      case kClassVector:
      case kClassMatrixRows:
      case kClassMatrixColumns: {
        uint32_t a = At(offset + 20), b = At(offset + 24);
        if (a < 1 || a > 4 || b < 1 || b > 4) Fail("rows or columns");
        if (t.type != kTypeInt && t.type != kTypeFloat) Fail("numeric type");
        // Four bytes per element: 3 by 4 gives 48, and the range test above keeps the result
        // between 4 and 64.
        t.bytes = 4 * a * b;
        break;
      }
      case kClassObject:
        if (t.type != kTypeString && t.type != kTypeTexture && t.type != kTypeVertexShader &&
            t.type != kTypePixelShader)
          Fail("object type");
        t.bytes = 4;
        break;
      default:
        Fail("structures are not written here");
    }
    if (names) names->push_back(name);
    return t;
  }
  // The object number of an object value, else 0.
  uint32_t Value(const TypeInfo& t, uint64_t offset) {
    // Tests the whole value, not just its first word. For an object `bytes` is 4, the size of the
    // object number read below.
    if (offset > size_ || size_ - offset < t.bytes) Fail("value beyond the data");
    if (t.klass != kClassObject) return 0;
    uint32_t id = At(offset);
    if (id >= objectCount_) Fail("object number beyond the object count");
    return id;
  }

  StateInfo State() {
    uint32_t op = U32();
    if (op >= kOpCount) Fail("unknown state operation");
    U32();  // index
    StateInfo s;
    s.type = Typedef(U32(), nullptr);
    uint32_t valueAt = U32();
    s.objectId = Value(s.type, valueAt);
    // These states take an object, or the integer 0 in its place. Value has already tested that
    // `bytes`, at least 4, are present at valueAt, before At reads there.
    const bool objectState = op == kOpVertexShader || op == kOpPixelShader || op == kOpTexture;
    if (objectState && s.type.klass != kClassObject && (s.type.type != kTypeInt || At(valueAt) != 0))
      Fail("a shader or texture state holding a number other than 0");
    if (op == kOpSetSampler) Fail("sampler objects are not written here");
    return s;
  }

  void Resource() {
    uint32_t technique = U32(), pass = U32();
    U32();  // element
    uint32_t state = U32(), usage = U32();
    // The order of the conditions matters: an index is tested before it is used to reach the next
    // level. techniques_ must be complete by now, which is why Run reads the resources last.
    if (technique >= techniques_.size() || pass >= techniques_[technique].size() ||
        state >= techniques_[technique][pass].size())
      Fail("resource for a state that does not exist");
    const StateInfo& s = techniques_[technique][pass][state];
    std::string data = Data();
    if (usage == kUsageCode) {
      if (s.type.type != kTypeVertexShader && s.type.type != kTypePixelShader) Fail("code for a state that is no shader");
      std::string bad = CheckShader(reinterpret_cast<const uint8_t*>(data.data()), data.size());
      if (!bad.empty()) Fail(bad);
    } else if (usage == kUsageParameterName) {
      if (data.empty() || data.back() != '\0') Fail("parameter name without its end");
      bool known = false;
      // paramNames_ holds names without their closing zero, so it is cut from the data before
      // comparing.
      for (const std::string& n : paramNames_) known = known || n == data.substr(0, data.size() - 1);
      if (!known) Fail("reference to an unknown parameter");
    } else {
      Fail("resource usage");
    }
  }

  const uint8_t* base_;
  size_t size_;
  size_t pos_ = 0;
  uint32_t objectCount_ = 0;
  std::vector<bool> objectIsString_;
  std::vector<std::string> paramNames_;
  std::vector<std::vector<std::vector<StateInfo>>> techniques_;
};

}  // namespace

std::string CheckEffect(const uint8_t* data, size_t size) {
  if (!data || size < 8) return "too short for a compiled effect";
  uint32_t tag, body;
  std::memcpy(&tag, data, 4);
  std::memcpy(&body, data + 4, 4);
  if (tag != kTag) return "not a compiled effect";
  try {
    // Offsets count from byte 8, after the tag and the body offset: a body offset of 100 means
    // byte 108 of the whole effect.
    Checker(data + 8, size - 8).Run(body);
  } catch (const Fault& f) {
    return f.what;
  }
  return "";
}

}  // namespace fx2
