/*
 * Turns a tree of Objects into the bytes of a .x file, as text or binary tokens, plain or
 * compressed. The member builders fill a Member's text and its typed values side by side, and the
 * object builders assemble members into the mesh templates. Write then walks the tree: WriteText
 * reads only the text and WriteBinary only the values. A builder changed in one form must change
 * in the other too, or the encodings of one scene would hold different data.
 */
#include "x_fixtures.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace xfix {

namespace {

std::string F(float v) {
  // No exponents: some text readers take only digits, a sign and a point.
  char b[64];
  // Seven decimals keep values such as 0.25 exact, while anything under 0.00000005 in size becomes
  // zero. The largest float needs 39 digits, a sign, a point and 7 decimals, 48 characters, so the
  // buffer is long enough.
  std::snprintf(b, sizeof b, "%.7f", double(v));
  return b;
}
std::string U(uint32_t v) { return std::to_string(v); }

Value IntValue(uint32_t v) {
  Value x{Value::Int};
  x.i = v;
  return x;
}
Value FloatValue(float v) {
  Value x{Value::Float};
  x.f = v;
  return x;
}

// Binary tokens.
void Word(Bytes& out, uint16_t v) { out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8)}); }
// Low byte first on any host: 0x12345678 goes out as 78 56 34 12.
void Dword(Bytes& out, uint32_t v) {
  out.insert(out.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)});
}
// Token 1, the length as a DWORD, then the characters without a terminating zero. "Red" takes 2 +
// 4 + 3 = 9 bytes.
void NameToken(Bytes& out, const std::string& s) {
  Word(out, 1);
  Dword(out, uint32_t(s.size()));
  out.insert(out.end(), s.begin(), s.end());
}

// Writes an object and, two spaces deeper, its members and then its children. A reference becomes
// just its name in braces, and its other fields are not looked at.
void WriteText(const Object& o, std::string& out, int depth) {
  const std::string indent(size_t(depth) * 2, ' ');
  if (o.reference) {
    out += indent + "{ " + o.name + " }\n";
    return;
  }
  out += indent + o.type + (o.name.empty() ? "" : " " + o.name) + " {\n";
  for (const Member& m : o.members) out += indent + "  " + m.text + "\n";
  for (const Object& c : o.children) WriteText(c, out, depth + 1);
  out += indent + "}\n";
}

// Writes the same tree as tokens, where 10 opens a brace and 11 closes it. No separators go
// between numbers; the reader divides them by the template.
void WriteBinary(const Object& o, Bytes& out) {
  if (o.reference) {
    Word(out, 10);
    NameToken(out, o.name);
    Word(out, 11);
    return;
  }
  NameToken(out, o.type);
  if (!o.name.empty()) NameToken(out, o.name);
  Word(out, 10);
  // Members are joined first so that a run of one kind can cross from one member to the next. A
  // mesh of one triangle has the values 3, nine floats, then 1, 3, 0, 1, 2, and gives lists of 1,
  // 9 and 5 entries.
  std::vector<Value> values;
  for (const Member& m : o.members) values.insert(values.end(), m.values.begin(), m.values.end());
  for (size_t i = 0; i < values.size();) {
    const Value::Kind kind = values[i].kind;
    // Strings are not merged: each has its own token 2, length and characters.
    if (kind == Value::Str) {
      Word(out, 2);
      Dword(out, uint32_t(values[i].s.size()));
      out.insert(out.end(), values[i].s.begin(), values[i].s.end());
      Word(out, 20);  // the terminator
      ++i;
      continue;
    }
    size_t end = i;
    while (end < values.size() && values[end].kind == kind) ++end;
    // Token 6 is a list of integers and 7 a list of floats; both carry a count and 32 bits an
    // entry.
    Word(out, kind == Value::Int ? 6 : 7);
    Dword(out, uint32_t(end - i));
    for (; i < end; ++i) {
      uint32_t bits = values[i].i;
      if (kind == Value::Float) std::memcpy(&bits, &values[i].f, 4);
      Dword(out, bits);
    }
  }
  for (const Object& c : o.children) WriteBinary(c, out);
  Word(out, 11);
}

// Packs the body into MSZIP blocks, each preceded by its plain and its packed size. Both sizes are
// 16-bit words, so blockBytes must stay within them, and above zero for the loop to advance. An
// empty body gives the total size and no block.
Bytes Compress(const Bytes& body, bool history, size_t blockBytes) {
  Bytes out;
  // The total counts the 16-byte file header too: a body of 70000 bytes is announced as 70016 and,
  // at 32768 a block, splits into 32768, 32768 and 4464.
  Dword(out, uint32_t(body.size() + 16));
  for (size_t at = 0; at < body.size(); at += blockBytes) {
    const size_t n = std::min(blockBytes, body.size() - at);
    z_stream z{};
    // Negative window bits ask zlib for raw deflate without its header and checksum. A new stream
    // for each block lets it be unpacked alone when history is off.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    if (history && at > 0) {
      // The window reaches back at most 32768 bytes of plain data. With blocks of 20000, the third
      // starts at 40000 and gets the bytes from 7232 on.
      const size_t h = std::min<size_t>(at, 32768);
      deflateSetDictionary(&z, body.data() + at - h, uInt(h));
    }
    // Room for the worst case plus the two signature bytes, so a single deflate call can finish
    // the block.
    Bytes packed(deflateBound(&z, uLong(n)) + 2);
    packed[0] = 'C';
    packed[1] = 'K';
    z.next_in = const_cast<Bytef*>(body.data() + at);
    z.avail_in = uInt(n);
    z.next_out = packed.data() + 2;
    z.avail_out = uInt(packed.size() - 2);
    deflate(&z, Z_FINISH);
    // Includes the signature, because avail_out started two bytes short of the buffer's size.
    const size_t stored = packed.size() - z.avail_out;
    deflateEnd(&z);
    Word(out, uint16_t(n));
    Word(out, uint16_t(stored));
    out.insert(out.end(), packed.begin(), packed.begin() + ptrdiff_t(stored));
  }
  return out;
}

}  // namespace

Member Int(uint32_t v) { return {{IntValue(v)}, U(v) + ";"}; }
Member Float(float v) { return {{FloatValue(v)}, F(v) + ";"}; }
// The text is quoted but not escaped, so s must not contain a quotation mark.
Member String(const std::string& s) {
  Value x{Value::Str};
  x.s = s;
  return {{x}, "\"" + s + "\";"};
}

// Commas between entries and one semicolon at the end: 4, 5, 6 becomes "4,5,6;".
Member Ints(const std::vector<uint32_t>& v) {
  Member m;
  for (size_t i = 0; i < v.size(); ++i) {
    m.values.push_back(IntValue(v[i]));
    m.text += U(v[i]) + (i + 1 < v.size() ? "," : ";");
  }
  return m;
}

// Every float ends in a semicolon, then a comma parts the structs and a further semicolon ends the
// array, as in "0;1;,2;3;;" for width 2. Floats left over after the last whole struct are dropped.
Member FloatStructs(const std::vector<float>& v, int width) {
  Member m;
  const size_t count = v.size() / size_t(width);
  for (size_t e = 0; e < count; ++e) {
    for (int k = 0; k < width; ++k) {
      m.values.push_back(FloatValue(v[e * size_t(width) + size_t(k)]));
      m.text += F(v[e * size_t(width) + size_t(k)]) + ";";
    }
    m.text += e + 1 < count ? ",\n  " : ";";
  }
  return m;
}

// Two triangles read "3;0,1,2;,3;0,2,3;;" in text, and 3, 0, 1, 2, 3, 0, 2, 3 as values.
Member Faces(const std::vector<std::vector<uint32_t>>& faces) {
  Member m;
  for (size_t f = 0; f < faces.size(); ++f) {
    m.values.push_back(IntValue(uint32_t(faces[f].size())));
    m.text += U(uint32_t(faces[f].size())) + ";";
    for (size_t i = 0; i < faces[f].size(); ++i) {
      m.values.push_back(IntValue(faces[f][i]));
      m.text += U(faces[f][i]) + (i + 1 < faces[f].size() ? "," : ";");
    }
    m.text += f + 1 < faces.size() ? ",\n  " : ";";
  }
  return m;
}

Member FloatStruct(const std::vector<float>& v) {
  Member m;
  for (float f : v) {
    m.values.push_back(FloatValue(f));
    m.text += F(f) + ";";
  }
  m.text += ";";
  return m;
}

// The first closing semicolon ends the array of floats, the second the struct around it.
Member Matrix(const std::vector<float>& v) {
  Member m;
  for (size_t i = 0; i < v.size(); ++i) {
    m.values.push_back(FloatValue(v[i]));
    m.text += F(v[i]) + (i + 1 < v.size() ? "," : ";");
  }
  m.text += ";";
  return m;
}

// An entry is an index and a nested colour, so one more semicolon closes the colour before the
// comma or the final semicolon: "1;1;0;0;1;;," and so on.
Member IndexedColours(const std::vector<std::pair<uint32_t, std::vector<float>>>& colours) {
  Member m;
  for (size_t c = 0; c < colours.size(); ++c) {
    m.values.push_back(IntValue(colours[c].first));
    m.text += U(colours[c].first) + ";";
    for (float f : colours[c].second) {
      m.values.push_back(FloatValue(f));
      m.text += F(f) + ";";
    }
    m.text += c + 1 < colours.size() ? ";,\n  " : ";;";
  }
  return m;
}

Object Make(const std::string& type, const std::string& name) {
  Object o;
  o.type = type;
  o.name = name;
  return o;
}

Object Ref(const std::string& name) {
  Object o;
  o.reference = true;
  o.name = name;
  return o;
}

Object MeshObject(const std::string& name, const std::vector<float>& positions,
                  const std::vector<std::vector<uint32_t>>& faces) {
  return Make("Mesh", name)
      .Add(Int(uint32_t(positions.size() / 3)))
      .Add(FloatStructs(positions, 3))
      .Add(Int(uint32_t(faces.size())))
      .Add(Faces(faces));
}

// The faces here index the normals, not the positions, in the order of the mesh's own faces and
// corners.
Object Normals(const std::vector<float>& normals, const std::vector<std::vector<uint32_t>>& faces) {
  return Make("MeshNormals")
      .Add(Int(uint32_t(normals.size() / 3)))
      .Add(FloatStructs(normals, 3))
      .Add(Int(uint32_t(faces.size())))
      .Add(Faces(faces));
}

Object TextureCoords(const std::vector<float>& uv) {
  return Make("MeshTextureCoords").Add(Int(uint32_t(uv.size() / 2))).Add(FloatStructs(uv, 2));
}

// count is the number of materials; the caller adds that many Material or Ref children itself.
Object MaterialList(uint32_t count, const std::vector<uint32_t>& faceMaterials) {
  return Make("MeshMaterialList").Add(Int(count)).Add(Int(uint32_t(faceMaterials.size()))).Add(Ints(faceMaterials));
}

Object Material(const std::string& name, const std::vector<float>& rgba, float power, const std::vector<float>& specular,
                const std::vector<float>& emissive, const std::string& texture) {
  Object m = Make("Material", name)
                 .Add(FloatStruct(rgba))
                 .Add(Float(power))
                 .Add(FloatStruct(specular))
                 .Add(FloatStruct(emissive));
  if (!texture.empty()) m.Child(Make("TextureFilename").Add(String(texture)));
  return m;
}

// The matrix is the first child, so whatever the caller adds comes after it.
Object Frame(const std::string& name, const std::vector<float>& matrix) {
  return Make("Frame", name).Child(Make("FrameTransformMatrix").Add(Matrix(matrix)));
}

const char* Name(Encoding e) {
  switch (e) {
    case Encoding::Text:
      return "text";
    case Encoding::Binary:
      return "binary";
    case Encoding::CompressedText:
      return "compressed text";
    default:
      return "compressed binary";
  }
}

Bytes Write(const std::vector<Object>& roots, Encoding encoding, const std::string& templates, bool history,
            size_t blockBytes) {
  const bool text = encoding == Encoding::Text || encoding == Encoding::CompressedText;
  const bool compressed = encoding == Encoding::CompressedText || encoding == Encoding::CompressedBinary;
  Bytes body;
  if (text) {
    // Only text bodies receive the templates; the binary branch leaves them out.
    std::string s = templates;
    for (const Object& o : roots) WriteText(o, s, 0);
    body.assign(s.begin(), s.end());
  } else {
    for (const Object& o : roots) WriteBinary(o, body);
  }
  // Each format name is padded to four characters, which keeps the header at 8 + 4 + 4 = 16 bytes,
  // the number Compress adds to its total. The header itself is never compressed.
  const char* format = text ? (compressed ? "tzip" : "txt ") : (compressed ? "bzip" : "bin ");
  const std::string header = std::string("xof 0303") + format + "0032";
  Bytes out(header.begin(), header.end());
  const Bytes payload = compressed ? Compress(body, history, blockBytes) : body;
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

}  // namespace xfix
