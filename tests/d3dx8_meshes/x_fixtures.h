#pragma once
// .x files written by the tests themselves, independently of the library's writer: data
// objects built from members that know both their text form (with the separators the
// format's templates ask for) and their binary tokens; the body compressed in MSZIP blocks.
#include <cstdint>
#include <string>
#include <vector>

namespace xfix {

using Bytes = std::vector<uint8_t>;

struct Value {
  enum Kind { Int, Float, Str } kind;
  uint32_t i = 0;
  float f = 0;
  std::string s;
};

// One member of a data object: its values in order (binary files merge runs of integers
// and of floats into lists) and its text.
struct Member {
  std::vector<Value> values;
  std::string text;
};

Member Int(uint32_t v);
Member Float(float v);
Member String(const std::string& s);
// An array of DWORDs (no count; give it as its own Int).
Member Ints(const std::vector<uint32_t>& v);
// An array of structs of `width` floats each (Vector, Coords2d).
Member FloatStructs(const std::vector<float>& v, int width);
// An array of MeshFace: each a count and its indices.
Member Faces(const std::vector<std::vector<uint32_t>>& faces);
// One struct of floats as a member (ColorRGBA, ColorRGB).
Member FloatStruct(const std::vector<float>& v);
// Matrix4x4: an array of 16 floats inside a struct.
Member Matrix(const std::vector<float>& m);
// An array of IndexedColor.
Member IndexedColours(const std::vector<std::pair<uint32_t, std::vector<float>>>& colours);

struct Object {
  std::string type, name;
  bool reference = false;
  std::vector<Member> members;
  std::vector<Object> children;
  Object& Add(Member m) {
    members.push_back(std::move(m));
    return *this;
  }
  Object& Child(Object o) {
    children.push_back(std::move(o));
    return *this;
  }
};

Object Make(const std::string& type, const std::string& name = "");
Object Ref(const std::string& name);

// Convenience builders for the mesh templates.
Object MeshObject(const std::string& name, const std::vector<float>& positions,
                  const std::vector<std::vector<uint32_t>>& faces);
Object Normals(const std::vector<float>& normals, const std::vector<std::vector<uint32_t>>& faces);
Object TextureCoords(const std::vector<float>& uv);
Object MaterialList(uint32_t count, const std::vector<uint32_t>& faceMaterials);
Object Material(const std::string& name, const std::vector<float>& rgba, float power, const std::vector<float>& specular,
                const std::vector<float>& emissive, const std::string& texture = "");
Object Frame(const std::string& name, const std::vector<float>& matrix);

enum class Encoding { Text, Binary, CompressedText, CompressedBinary };
const char* Name(Encoding e);

// `templates` is text put before the objects in text files (template declarations).
// Compressed bodies go in blocks of blockBytes; with history, each block may refer to the
// output of the blocks before it.
Bytes Write(const std::vector<Object>& roots, Encoding encoding, const std::string& templates = "",
            bool history = false, size_t blockBytes = 32768);

}  // namespace xfix
