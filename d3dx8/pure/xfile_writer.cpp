// One mesh written as a .x file. Each vertex keeps its own normal (the face normal indices
// are the vertex indices), so a reader rebuilds the same vertices in the same order. Mesh
// readers know the standard templates; only FVFData, which some do not, is declared.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "d3dx8pure/xfile_mesh.h"

namespace d3dx8pure {

namespace {

// Members as the two encodings want them: text with the separators the templates ask for,
// binary as runs of integers and floats merged into lists.
class Writer {
 public:
  explicit Writer(XEncoding encoding) : text_(encoding == XEncoding::Text) {}

  void Begin(const char* type) {
    Flush();
    if (text_) {
      Indent();
      out_ += type;
      out_ += " {\n";
    } else {
      Name(type);
      Word(10);
    }
    ++depth_;
  }
  void End() {
    Flush();
    --depth_;
    if (text_) {
      Indent();
      out_ += "}\n";
    } else {
      Word(11);
    }
  }

  // A DWORD member.
  void Int(uint32_t v) {
    LineStart();
    PutInt(v);
    if (text_) out_ += ";";
    LineEnd();
  }
  // An array of `count` structs of `width` floats (width 1: an array of floats).
  void FloatStructs(const float* v, size_t count, int width) {
    for (size_t e = 0; e < count; ++e) {
      LineStart();
      for (int k = 0; k < width; ++k) {
        PutFloat(v[e * size_t(width) + size_t(k)]);
        if (text_) out_ += ";";
      }
      if (text_) out_ += e + 1 < count ? "," : ";";
      LineEnd();
    }
  }
  // A struct of floats as one member (ColorRGBA, ColorRGB), or a float member (width 1).
  void FloatStruct(const float* v, int width) {
    LineStart();
    for (int k = 0; k < width; ++k) {
      PutFloat(v[k]);
      if (text_) out_ += ";";
    }
    if (text_ && width > 1) out_ += ";";
    LineEnd();
  }
  // An array of MeshFace, each three indices.
  void Triangles(const uint32_t* indices, size_t count) {
    for (size_t f = 0; f < count; ++f) {
      LineStart();
      PutInt(3);
      if (text_) out_ += ";";
      for (int c = 0; c < 3; ++c) {
        PutInt(indices[f * 3 + size_t(c)]);
        if (text_) out_ += c < 2 ? "," : ";";
      }
      if (text_) out_ += f + 1 < count ? "," : ";";
      LineEnd();
    }
  }
  // An array of DWORDs.
  void Ints(const uint32_t* v, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      LineStart();
      PutInt(v[i]);
      if (text_) out_ += i + 1 < count ? "," : ";";
      LineEnd();
    }
  }
  // An array of IndexedColor.
  void Colours(const uint32_t* argb, size_t count) {
    for (size_t i = 0; i < count; ++i) {
      LineStart();
      PutInt(uint32_t(i));
      if (text_) out_ += ";";
      const uint32_t c = argb[i];
      const float rgba[4] = {float((c >> 16) & 0xFF) / 255, float((c >> 8) & 0xFF) / 255, float(c & 0xFF) / 255,
                             float(c >> 24) / 255};
      for (float f : rgba) {
        PutFloat(f);
        if (text_) out_ += ";";
      }
      if (text_) out_ += i + 1 < count ? ";," : ";;";
      LineEnd();
    }
  }
  void String(const std::string& s) {
    Flush();
    if (text_) {
      Indent();
      out_ += "\"" + s + "\";\n";
    } else {
      Word(2);
      Dword(uint32_t(s.size()));
      out_ += s;
      Word(20);
    }
  }

  // template FVFData { <guid> DWORD dwFVF; DWORD nDWords; array DWORD data[nDWords]; }
  void FvfDataTemplate() {
    Flush();
    if (text_) {
      out_ +=
          "template FVFData {\n  <B6E70A0E-8EF9-4e83-94AD-ECC8B0C04897>\n  DWORD dwFVF;\n  DWORD nDWords;\n"
          "  array DWORD data[nDWords];\n}\n\n";
      return;
    }
    static const uint8_t kGuid[16] = {0x0E, 0x0A, 0xE7, 0xB6, 0xF9, 0x8E, 0x83, 0x4E,
                                      0x94, 0xAD, 0xEC, 0xC8, 0xB0, 0xC0, 0x48, 0x97};
    Word(31);  // TEMPLATE
    Name("FVFData");
    Word(10);
    Word(5);  // GUID
    out_.append(reinterpret_cast<const char*>(kGuid), sizeof kGuid);
    for (const char* member : {"dwFVF", "nDWords"}) {
      Word(41);  // DWORD
      Name(member);
      Word(20);
    }
    Word(52);  // ARRAY
    Word(41);
    Name("data");
    Word(14);
    Name("nDWords");
    Word(15);
    Word(20);
    Word(11);
  }

  std::string Take() {
    Flush();
    return std::move(out_);
  }

 private:
  void Indent() { out_.append(size_t(depth_) * 2, ' '); }
  void LineStart() {
    if (text_) Indent();
  }
  void LineEnd() {
    if (text_) out_ += "\n";
  }

  void PutInt(uint32_t v) {
    if (text_) {
      char b[16];
      const std::to_chars_result r = std::to_chars(b, b + sizeof b, v);
      out_.append(b, r.ptr);
      return;
    }
    if (listIsFloat_ && !list_.empty()) Flush();
    listIsFloat_ = false;
    list_.push_back(v);
  }

  void PutFloat(float f) {
    // Not-a-number and infinities have no form a reader takes; they are written as 0.
    if (!std::isfinite(f)) f = 0;
    if (text_) {
      // The shortest fixed-point form that reads back as the same float: some readers
      // take no exponent.
      char b[64];
      const std::to_chars_result r = std::to_chars(b, b + sizeof b, f, std::chars_format::fixed);
      out_.append(b, r.ptr);
      if (std::memchr(b, '.', size_t(r.ptr - b)) == nullptr) out_ += ".0";
      return;
    }
    if (!listIsFloat_ && !list_.empty()) Flush();
    listIsFloat_ = true;
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    list_.push_back(bits);
  }

  // The pending binary list, as one INTEGER_LIST or FLOAT_LIST token.
  void Flush() {
    if (text_ || list_.empty()) return;
    Word(listIsFloat_ ? 7 : 6);
    Dword(uint32_t(list_.size()));
    for (uint32_t v : list_) Dword(v);
    list_.clear();
  }
  void Word(uint16_t v) {
    out_ += char(v & 0xFF);
    out_ += char(v >> 8);
  }
  void Dword(uint32_t v) {
    for (int i = 0; i < 4; ++i) out_ += char((v >> (8 * i)) & 0xFF);
  }
  void Name(const char* s) {
    Word(1);
    Dword(uint32_t(std::strlen(s)));
    out_ += s;
  }

  bool text_;
  int depth_ = 0;
  std::string out_;
  std::vector<uint32_t> list_;
  bool listIsFloat_ = false;
};

}  // namespace

bool WriteXMesh(const XMeshSource& m, XEncoding encoding, bool compressed, std::vector<uint8_t>& out) {
  out.clear();
  const FvfLayout& l = m.layout;
  if (l.position < 0 || !m.vertices || !m.indices || m.vertexCount == 0 || m.faceCount == 0) return false;
  for (size_t i = 0; i < size_t(m.faceCount) * 3; ++i)
    if (m.indices[i] >= m.vertexCount) return false;
  if (m.materialCount && m.attributes)
    for (uint32_t f = 0; f < m.faceCount; ++f)
      if (m.attributes[f] >= m.materialCount) return false;

  auto element = [&](int offset, uint32_t v, size_t floats, std::vector<float>& into) {
    const uint8_t* p = m.vertices + size_t(v) * l.size + size_t(offset);
    const size_t at = into.size();
    into.resize(at + floats);
    std::memcpy(&into[at], p, floats * 4);
  };
  std::vector<float> positions, normals, uv;
  std::vector<uint32_t> colours;
  // Sets after the first, raw, as FVFData: its format lists their sizes from set 0 on.
  uint32_t extraFormat = 0, extraFloats = 0;
  if (l.texCoordSets > 1) {
    extraFormat = (l.texCoordSets - 1) << kFvfTexCountShift;
    for (uint32_t s = 1; s < l.texCoordSets; ++s) {
      extraFormat |= FvfTexCoordBits(int(s) - 1, l.texCoordFloats[s]);
      extraFloats += l.texCoordFloats[s];
    }
  }
  std::vector<uint32_t> extra;
  extra.reserve(size_t(m.vertexCount) * extraFloats);
  for (uint32_t v = 0; v < m.vertexCount; ++v) {
    element(l.position, v, 3, positions);
    if (l.normal >= 0) element(l.normal, v, 3, normals);
    if (l.texCoordSets > 0) {
      // One set of two coordinates is what the mesh template holds; a shorter set pads.
      float st[2] = {0, 0};
      std::memcpy(st, m.vertices + size_t(v) * l.size + size_t(l.texCoord[0]), 4 * std::min<uint32_t>(2, l.texCoordFloats[0]));
      uv.insert(uv.end(), st, st + 2);
    }
    for (uint32_t s = 1; s < l.texCoordSets; ++s) {
      const uint8_t* p = m.vertices + size_t(v) * l.size + size_t(l.texCoord[s]);
      for (uint32_t k = 0; k < l.texCoordFloats[s]; ++k) {
        uint32_t bits;
        std::memcpy(&bits, p + 4 * k, 4);
        extra.push_back(bits);
      }
    }
    if (l.diffuse >= 0) {
      uint32_t c;
      std::memcpy(&c, m.vertices + size_t(v) * l.size + size_t(l.diffuse), 4);
      colours.push_back(c);
    }
  }

  Writer w(encoding);
  if (extraFloats) w.FvfDataTemplate();
  w.Begin("Mesh");
  w.Int(m.vertexCount);
  w.FloatStructs(positions.data(), m.vertexCount, 3);
  w.Int(m.faceCount);
  w.Triangles(m.indices, m.faceCount);
  if (l.normal >= 0) {
    w.Begin("MeshNormals");
    w.Int(m.vertexCount);
    w.FloatStructs(normals.data(), m.vertexCount, 3);
    w.Int(m.faceCount);
    w.Triangles(m.indices, m.faceCount);
    w.End();
  }
  if (l.texCoordSets > 0) {
    w.Begin("MeshTextureCoords");
    w.Int(m.vertexCount);
    w.FloatStructs(uv.data(), m.vertexCount, 2);
    w.End();
  }
  if (extraFloats) {
    w.Begin("FVFData");
    w.Int(extraFormat);
    w.Int(uint32_t(extra.size()));
    w.Ints(extra.data(), extra.size());
    w.End();
  }
  if (l.diffuse >= 0) {
    w.Begin("MeshVertexColors");
    w.Int(m.vertexCount);
    w.Colours(colours.data(), m.vertexCount);
    w.End();
  }
  if (m.materialCount) {
    w.Begin("MeshMaterialList");
    w.Int(m.materialCount);
    w.Int(m.faceCount);
    std::vector<uint32_t> faces(m.faceCount, 0);
    if (m.attributes) std::memcpy(faces.data(), m.attributes, faces.size() * 4);
    w.Ints(faces.data(), faces.size());
    for (uint32_t i = 0; i < m.materialCount; ++i) {
      const XMaterial& x = m.materials[i];
      w.Begin("Material");
      w.FloatStruct(x.diffuse, 4);
      w.FloatStruct(&x.power, 1);
      w.FloatStruct(x.specular, 3);
      w.FloatStruct(x.emissive, 3);
      if (x.hasTexture) {
        w.Begin("TextureFilename");
        w.String(x.texture);
        w.End();
      }
      w.End();
    }
    w.End();
  }
  w.End();
  const std::string body = w.Take();

  const std::string header = XHeaderText(encoding, compressed);
  out.assign(header.begin(), header.end());
  if (!compressed) {
    if (encoding == XEncoding::Text) out.push_back('\n');
    out.insert(out.end(), body.begin(), body.end());
    return true;
  }
  std::vector<uint8_t> packed;
  if (!DeflateMszip(reinterpret_cast<const uint8_t*>(body.data()), body.size(), packed)) return false;
  out.insert(out.end(), packed.begin(), packed.end());
  return true;
}

}  // namespace d3dx8pure
