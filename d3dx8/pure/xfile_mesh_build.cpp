// Meshes of a .x file's data objects made into one triangle list. Every count is checked
// against the numbers really present before anything is sized by it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "d3dx8pure/xfile_mesh.h"

namespace d3dx8pure {

namespace {

// Turns the Mesh and Frame objects among a parsed file's roots into one XMesh triangle list, and
// copies such a mesh into vertices of a given layout. BuildXMesh makes a Builder, whose
// constructor indexes object names; Run then walks the roots, AddFrame multiplies matrices down
// the frame tree, and AddMesh reads a mesh through Numbers and appends it to the shared output.
// Each mesh is offset by the vertex, triangle and material totals left by those before it. Finish
// settles the materials last. The index holds pointers into the roots, so these must stay
// unchanged until Run returns.
bool SameName(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    char d = b[i];
    if (d >= 'A' && d <= 'Z') d = char(d - 'A' + 'a');
    if (c != d) return false;
  }
  return true;
}

// Reads an object's numbers in order.
class Numbers {
 public:
  // Keeps a reference, not a copy: the object must outlive its reader.
  explicit Numbers(const XObject& o) : v_(o.numbers) {}
  // Cannot wrap, since each read checks what is left before it moves at_.
  size_t left() const { return v_.size() - at_; }
  bool Float(float& f) {
    if (!left()) return false;
    f = float(v_[at_++]);
    return true;
  }
  bool Floats(float* f, size_t n) {
    // All or nothing: a short list leaves both f and the read position untouched.
    if (left() < n) return false;
    for (size_t i = 0; i < n; ++i) f[i] = float(v_[at_++]);
    return true;
  }
  bool Whole(uint32_t& n) {
    if (!left()) return false;
    const double d = v_[at_++];
    // The negated test also turns away NaN, and it has to come before the cast, because converting
    // an out-of-range double to uint32_t is undefined.
    if (!(d >= 0 && d <= 4294967295.0)) return false;
    n = uint32_t(d);
    // The number is consumed and n written even on failure: 2.5 stores 2 and returns false.
    return double(n) == d;  // whole numbers only
  }
  // A count of items of `perItem` numbers each, no more than the numbers left could hold.
  bool Count(uint32_t& n, size_t perItem) { return Whole(n) && uint64_t(n) * perItem <= left(); }

 private:
  const std::vector<double>& v_;
  size_t at_ = 0;
};

// Row-major, with the translation in m[12] to m[14]; identity unless filled.
struct Matrix {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// Row vectors: a * b applies a first.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += a.m[i * 4 + k] * b.m[k * 4 + j];
      r.m[i * 4 + j] = s;
    }
  return r;
}

// Polygons as a flat index list with a start per polygon.
struct Polygons {
  // A triangle followed by a quad gives {0, 3, 7}, so size(1) is 7 - 3 = 4.
  std::vector<uint32_t> start;  // one more than there are polygons
  std::vector<uint32_t> index;
  // Needs the leading 0 that ReadPolygons puts in start; on an untouched Polygons the subtraction
  // would wrap.
  uint32_t count() const { return uint32_t(start.size() - 1); }
  uint32_t size(uint32_t p) const { return start[p + 1] - start[p]; }
};

// The numbers 2, 3, 0, 1, 2, 4, 0, 2, 3, 4 are two faces: start becomes {0, 3, 7} and index the
// seven corners. No faces at all is a success with start {0}. On failure out may be partly filled.
bool ReadPolygons(Numbers& n, uint32_t indexLimit, Polygons& out) {
  uint32_t faces = 0;
  if (!n.Count(faces, 1)) return false;
  out.start.assign(1, 0);
  out.start.reserve(size_t(faces) + 1);
  // At least three numbers follow the count of each face.
  out.index.reserve(std::min(n.left(), size_t(faces) * 3));
  for (uint32_t f = 0; f < faces; ++f) {
    uint32_t corners = 0;
    // AddMesh relies on the minimum of three when it subtracts two per polygon to count triangles.
    if (!n.Count(corners, 1) || corners < 3) return false;
    for (uint32_t c = 0; c < corners; ++c) {
      uint32_t i = 0;
      if (!n.Whole(i) || i >= indexLimit) return false;
      out.index.push_back(i);
    }
    out.start.push_back(uint32_t(out.index.size()));
  }
  return true;
}

// The texture sets an FVFData carries, when its format holds texture sets and nothing else.
struct ExtraLayout {
  uint32_t sets = 0;
  // One fewer than the format's limit, because set 0 is kept for MeshTextureCoords.
  uint32_t size[kMaxTexCoordSets - 1] = {};
  uint32_t floats = 0;
  // floats is the sum of the sizes, so it needs no comparison of its own.
  bool operator==(const ExtraLayout& o) const {
    if (sets != o.sets) return false;
    for (uint32_t i = 0; i < sets; ++i)
      if (size[i] != o.size[i]) return false;
    return true;
  }
};

bool ExtraLayoutOf(uint32_t format, ExtraLayout& out) {
  const uint32_t sets = (format & kFvfTexCountMask) >> kFvfTexCountShift;
  // The upper 16 bits hold the size codes of the sets and are let through; a position, normal or
  // colour bit makes the format unusable here. out is untouched on this path.
  if ((format & ~(kFvfTexCountMask | 0xFFFF0000u)) != 0 || sets == 0 || sets > kMaxTexCoordSets - 1) return false;
  out = ExtraLayout();
  out.sets = sets;
  for (uint32_t i = 0; i < sets; ++i) {
    out.size[i] = FvfTexCoordSize(format, int(i));
    // Sets of 2 and 3 floats give 5 floats a vertex.
    out.floats += out.size[i];
  }
  return true;
}

// Packs red, green, blue, alpha floats as 0xAARRGGBB: {1, 0.5, 0, 1} becomes 0xFFFF8000, as 0.5 *
// 255 + 0.5 is 128.
uint32_t ColourOf(const float* rgba) {
  auto channel = [](float f) {
    // Written so that NaN becomes 0 as well; with the next test it keeps the cast within 0 to 255.
    if (!(f > 0)) return 0u;
    if (f >= 1) return 255u;
    return uint32_t(f * 255.0f + 0.5f);
  };
  return (channel(rgba[3]) << 24) | (channel(rgba[0]) << 16) | (channel(rgba[1]) << 8) | channel(rgba[2]);
}

class Builder {
 public:
  Builder(const std::vector<XObject>& roots, XMesh& out, std::string* error) : out_(out), error_(error) {
    for (const XObject& o : roots) Index(o);
  }

  // Must get the same roots as the constructor, because referenced meshes are recognised by
  // address.
  bool Run(const std::vector<XObject>& roots) {
    const Matrix identity;
    for (const XObject& o : roots) {
      if (SameName(o.type, "Mesh")) {
        if (referencedMeshes_.count(&o)) continue;  // a frame places it
        if (!AddMesh(o, identity)) return false;
      } else if (SameName(o.type, "Frame")) {
        if (!AddFrame(o, identity, 0)) return false;
      }
    }
    return Finish();
  }

 private:
  // Keeps the first reason given and returns false so that callers can return it directly. A false
  // result without a reason has a meaning of its own, see Finish.
  bool Fail(const char* why) {
    if (error_ && error_->empty()) *error_ = why;
    return false;
  }

  // Names of objects anywhere in the file, for references; meshes that frames reference.
  void Index(const XObject& o) {
    // emplace keeps the earlier entry, so of two objects with one name the first indexed wins.
    // Unlike type names, these are matched case for case.
    if (!o.reference && !o.name.empty()) named_.emplace(o.name, &o);
    // Children go in before this frame's references are looked up, so that a mesh nested in the
    // frame can be found.
    for (const XObject& c : o.children) Index(c);
    if (SameName(o.type, "Frame"))
      for (const XObject& c : o.children)
        if (c.reference) {
          const XObject* target = Find(c.name);
          if (target && SameName(target->type, "Mesh")) referencedMeshes_.insert({target, true});
        }
  }

  // Null for an unknown name. AddFrame and ReadMaterial pass over such a reference, while a
  // material list fails on it.
  const XObject* Find(const std::string& name) const {
    auto it = named_.find(name);
    return it == named_.end() ? nullptr : it->second;
  }

  bool AddFrame(const XObject& frame, const Matrix& parent, int depth) {
    if (depth > kMaxXDepth) return Fail("frames nested too deep");
    // Stays identity when the frame has no matrix; with several, the first is taken.
    Matrix local;
    for (const XObject& c : frame.children)
      if (!c.reference && SameName(c.type, "FrameTransformMatrix")) {
        Numbers n(c);
        if (!n.Floats(local.m, 16)) return Fail("frame matrix short of numbers");
        break;
      }
    // Local first, then parent: a local shift of 1 under a parent scaling by 2 puts the origin at
    // 2.
    const Matrix world = Multiply(local, parent);
    for (const XObject& c : frame.children) {
      const XObject* o = c.reference ? Find(c.name) : &c;
      if (!o) continue;  // a reference to nothing the file holds
      if (SameName(o->type, "Mesh")) {
        // A mesh referenced by two frames is added twice, each copy with its own frame's matrix.
        if (!AddMesh(*o, world)) return false;
      } else if (SameName(o->type, "Frame") && !c.reference) {
        // Only frames nested in place are entered. Following references to frames could recurse
        // without end if a frame named itself.
        if (!AddFrame(*o, world, depth + 1)) return false;
      }
    }
    return true;
  }

  bool ReadMaterial(const XObject& o, XMaterial& m) {
    Numbers n(o);
    // Eleven numbers in this fixed order; the fourth specular and emissive values keep what
    // XMaterial starts with.
    if (!n.Floats(m.diffuse, 4) || !n.Float(m.power) || !n.Floats(m.specular, 3) || !n.Floats(m.emissive, 3))
      return Fail("material short of numbers");
    for (const XObject& c : o.children) {
      const XObject* t = c.reference ? Find(c.name) : &c;
      if (t && SameName(t->type, "TextureFilename") && !t->strings.empty()) {
        m.hasTexture = true;
        m.texture = t->strings[0];
        break;
      }
    }
    return true;
  }

  // Reads and checks the children into local buffers, splits vertices that carry several normals,
  // then appends to out_. Every failure comes before the first write to out_.
  bool AddMesh(const XObject& mesh, const Matrix& world) {
    Numbers n(mesh);
    uint32_t vertexCount = 0;
    if (!n.Count(vertexCount, 3)) return Fail("mesh vertex count past its data");
    std::vector<float> positions(size_t(vertexCount) * 3);
    // The result needs no check: Count has just made sure that three numbers per vertex are left.
    n.Floats(positions.data(), positions.size());
    Polygons polygons;
    if (!ReadPolygons(n, vertexCount, polygons)) return Fail("mesh faces damaged or past the vertices");
    if (vertexCount == 0 || polygons.count() == 0) return true;  // nothing to draw: skipped

    std::vector<float> normals;  // by normal index
    Polygons faceNormals;
    std::vector<float> texCoords;
    std::vector<uint32_t> colours;
    std::vector<uint32_t> polygonMaterial(polygons.count(), 0);
    std::vector<XMaterial> materials;
    // Kept as raw 32-bit words, never converted, and later copied byte for byte into the texture
    // coordinate slots.
    std::vector<uint32_t> extra;  // the FVFData values, extraLayout.floats a vertex
    ExtraLayout extraLayout;
    bool hasNormals = false, hasColours = false, hasMaterials = false, hasExtra = false;
    for (const XObject& child : mesh.children) {
      if (child.reference) continue;
      Numbers c(child);
      if (SameName(child.type, "MeshNormals")) {
        uint32_t count = 0;
        if (!c.Count(count, 3)) return Fail("normal count past its data");
        normals.resize(size_t(count) * 3);
        c.Floats(normals.data(), normals.size());
        // Done before the split below, so that normals differing only in length can share a
        // vertex.
        for (uint32_t i = 0; i < count; ++i) Normalise(&normals[size_t(i) * 3]);
        if (!ReadPolygons(c, count, faceNormals)) return Fail("face normals damaged or past the normals");
        if (faceNormals.count() != polygons.count()) return Fail("face normals do not match the faces");
        // Corner counts must agree face by face, since the split uses one position k in both flat
        // index lists.
        for (uint32_t p = 0; p < polygons.count(); ++p)
          if (faceNormals.size(p) != polygons.size(p)) return Fail("face normals do not match the faces");
        hasNormals = true;
      } else if (SameName(child.type, "MeshTextureCoords")) {
        uint32_t count = 0;
        if (!c.Count(count, 2) || count != vertexCount) return Fail("texture coordinates do not match the vertices");
        texCoords.resize(size_t(count) * 2);
        c.Floats(texCoords.data(), texCoords.size());
      } else if (SameName(child.type, "FVFData")) {
        uint32_t format = 0, count = 0;
        if (!c.Whole(format) || !c.Count(count, 1)) return Fail("FVFData damaged");
        // Elements other than texture sets have nowhere to go: passed over, as readers that
        // do not know the object at all pass it over.
        if (!ExtraLayoutOf(format, extraLayout)) continue;
        // Sets of 2 and 3 floats over 4 vertices need exactly 20 values; the product is 64-bit so
        // that it cannot wrap into a match.
        if (uint64_t(extraLayout.floats) * vertexCount != count) return Fail("FVFData does not match the vertices");
        extra.resize(count);
        for (uint32_t i = 0; i < count; ++i)
          if (!c.Whole(extra[i])) return Fail("FVFData damaged");
        hasExtra = true;
      } else if (SameName(child.type, "MeshVertexColors")) {
        uint32_t count = 0;
        if (!c.Count(count, 5)) return Fail("vertex colour count past its data");
        colours.assign(vertexCount, kUncoloured);
        for (uint32_t i = 0; i < count; ++i) {
          uint32_t v = 0;
          float rgba[4];
          if (!c.Whole(v) || v >= vertexCount || !c.Floats(rgba, 4)) return Fail("vertex colour past the vertices");
          // Entries may come in any order; a vertex listed twice takes the later colour.
          colours[v] = ColourOf(rgba);
        }
        hasColours = true;
      } else if (SameName(child.type, "MeshMaterialList")) {
        uint32_t materialCount = 0, faceIndexes = 0;
        if (!c.Whole(materialCount) || !c.Count(faceIndexes, 1)) return Fail("material list damaged");
        if (faceIndexes > polygons.count() || (faceIndexes == 0 && materialCount > 0))
          return Fail("material list does not match the faces");
        // Five faces given the two indices 0 and 1 end up as 0, 1, 1, 1, 1 after the fill that
        // follows.
        for (uint32_t p = 0; p < faceIndexes; ++p)
          if (!c.Whole(polygonMaterial[p]) || polygonMaterial[p] >= materialCount)
            return Fail("face material past the materials");
        // Writers that give fewer indices than faces mean the last one for the rest.
        for (uint32_t p = faceIndexes; p < polygons.count() && faceIndexes; ++p)
          polygonMaterial[p] = polygonMaterial[faceIndexes - 1];
        for (const XObject& m : child.children) {
          const XObject* o = m.reference ? Find(m.name) : &m;
          if (!o || !SameName(o->type, "Material")) {
            if (m.reference) return Fail("material reference to nothing");
            continue;
          }
          // Materials beyond the stated count are ignored.
          if (materials.size() == materialCount) break;
          materials.emplace_back();
          if (!ReadMaterial(*o, materials.back())) return false;
        }
        if (materials.size() != materialCount) return Fail("fewer materials than the list counts");
        // An empty list counts as none, so the mesh gets a default material below.
        hasMaterials = materialCount > 0;
      }
    }

    // Corners become vertices: a position keeps its number for its first normal; each
    // further normal it carries makes a copy at the end.
    const uint32_t base = out_.vertexCount;
    // Links the vertices made from one position into a chain ending in kNone; it grows by an entry
    // with each copy.
    std::vector<uint32_t> nextCopy(vertexCount, kNone);
    std::vector<bool> used(vertexCount, false);
    std::vector<float> meshNormals(hasNormals ? size_t(vertexCount) * 3 : 0, 0.0f);
    std::vector<uint32_t> copyOf;  // for vertices past vertexCount: the position they copy
    std::vector<uint32_t> cornerVertex(polygons.index.size());
    for (size_t k = 0; k < polygons.index.size(); ++k) {
      const uint32_t v = polygons.index[k];
      if (!hasNormals) {
        cornerVertex[k] = v;
        continue;
      }
      const float* normal = &normals[size_t(faceNormals.index[k]) * 3];
      // The flag is needed because a zero in meshNormals could be either an unset slot or a real
      // zero normal.
      if (!used[v]) {
        used[v] = true;
        std::memcpy(&meshNormals[size_t(v) * 3], normal, 12);
        cornerVertex[k] = v;
        continue;
      }
      // With 8 positions, corners at position 5 carrying normals A, B, A become vertices 5, 8, 5:
      // B finds no match along the chain and is appended, the second A matches at once.
      uint32_t at = v, last = v;
      // Compares bits, so 0 and -0 count as different normals.
      while (at != kNone && std::memcmp(&meshNormals[size_t(at) * 3], normal, 12) != 0) {
        last = at;
        at = nextCopy[at];
      }
      if (at == kNone) {
        // Taken before copyOf grows. copyOf, nextCopy and meshNormals must be extended together,
        // or the new number would point at the wrong entries.
        at = vertexCount + uint32_t(copyOf.size());
        copyOf.push_back(v);
        nextCopy.push_back(kNone);
        nextCopy[last] = at;
        meshNormals.insert(meshNormals.end(), normal, normal + 3);
      }
      cornerVertex[k] = at;
    }
    const uint64_t total = uint64_t(base) + vertexCount + copyOf.size();
    if (total > 0xFFFFFFFFull) return Fail("too many vertices");

    // The first mesh with further texture sets gives them to the whole file; a mesh whose
    // sets differ from those keeps only its first set.
    if (hasExtra && out_.extraSets == 0) {
      out_.extraSets = extraLayout.sets;
      for (uint32_t i = 0; i < extraLayout.sets; ++i) out_.extraSize[i] = extraLayout.size[i];
      out_.extraFloats = extraLayout.floats;
      // Vertices of earlier meshes get zeros, so that vertex v still starts at v * extraFloats.
      out_.extra.assign(size_t(base) * extraLayout.floats, 0u);
      extraLayout_ = extraLayout;
    }
    hasExtra = hasExtra && extraLayout == extraLayout_;

    // Positions and normals move with the frames; normals without translation, made unit again.
    const size_t made = vertexCount + copyOf.size();
    // Every array grows for every mesh, even for data the mesh lacks; the fill values keep them
    // all parallel by vertex number.
    out_.positions.resize(out_.positions.size() + made * 3);
    out_.normals.resize(out_.normals.size() + made * 3, 0.0f);
    out_.texCoords.resize(out_.texCoords.size() + made * 2, 0.0f);
    out_.colours.resize(out_.colours.size() + made, kUncoloured);
    out_.extra.resize(out_.extra.size() + made * out_.extraFloats, 0u);
    float* outPosition = &out_.positions[size_t(base) * 3];
    float* outNormal = &out_.normals[size_t(base) * 3];
    float* outUv = &out_.texCoords[size_t(base) * 2];
    uint32_t* outColour = &out_.colours[base];
    uint32_t* outExtra = out_.extra.data() + size_t(base) * out_.extraFloats;
    const float* m = world.m;
    for (size_t v = 0; v < made; ++v) {
      // Copies differ from their position only in the normal; everything else is read from the
      // source vertex.
      const uint32_t source = v < vertexCount ? uint32_t(v) : copyOf[v - vertexCount];
      const float* p = &positions[size_t(source) * 3];
      float x = p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12];
      float y = p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13];
      float z = p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14];
      const float w = p[0] * m[3] + p[1] * m[7] + p[2] * m[11] + m[15];
      // An affine matrix gives w of 1 and needs no division; 0 is left out because it cannot be
      // divided by.
      if (w != 1.0f && w != 0.0f) x /= w, y /= w, z /= w;
      outPosition[v * 3] = x, outPosition[v * 3 + 1] = y, outPosition[v * 3 + 2] = z;
      if (hasNormals) {
        const float* q = &meshNormals[v * 3];
        float* n = &outNormal[v * 3];
        n[0] = q[0] * m[0] + q[1] * m[4] + q[2] * m[8];
        n[1] = q[0] * m[1] + q[1] * m[5] + q[2] * m[9];
        n[2] = q[0] * m[2] + q[1] * m[6] + q[2] * m[10];
        Normalise(n);
      }
      if (!texCoords.empty()) outUv[v * 2] = texCoords[size_t(source) * 2], outUv[v * 2 + 1] = texCoords[size_t(source) * 2 + 1];
      if (hasColours) outColour[v] = colours[source];
      if (hasExtra)
        std::memcpy(outExtra + v * out_.extraFloats, &extra[size_t(source) * out_.extraFloats], out_.extraFloats * 4);
    }
    if (hasNormals) out_.fvf |= kFvfNormal;
    if (!texCoords.empty()) out_.fvf |= 0x100;
    if (out_.extraSets) {
      // Count and size bits are rebuilt for each mesh. Clearing has to follow the 0x100 above:
      // or-ed onto a count of 2, that bit would make it 3.
      out_.fvf &= ~(kFvfTexCountMask | 0xFFFF0000u);
      // One more than the extra sets, for set 0, which is counted even if no mesh filled it.
      out_.fvf |= (out_.extraSets + 1) << kFvfTexCountShift;
      for (uint32_t i = 0; i < out_.extraSets; ++i) out_.fvf |= FvfTexCoordBits(int(i) + 1, out_.extraSize[i]);
    }
    if (hasColours) out_.fvf |= kFvfDiffuse;
    out_.vertexCount = uint32_t(total);

    // Polygons fanned from their first corner, keeping their winding.
    const uint32_t materialBase = uint32_t(out_.materials.size());
    // A polygon of n corners makes n - 2 triangles: a triangle and a quad have 7 corners, and 7 -
    // 4 = 3.
    const size_t triangles = polygons.index.size() - 2 * size_t(polygons.count());
    size_t t = out_.attributes.size();
    out_.indices.resize((t + triangles) * 3);
    out_.attributes.resize(t + triangles);
    for (uint32_t p = 0; p < polygons.count(); ++p) {
      const uint32_t s = polygons.start[p];
      // A quad with corners 0, 1, 2, 3 becomes (0, 1, 2) and (0, 2, 3).
      for (uint32_t c = 1; c + 1 < polygons.size(p); ++c, ++t) {
        out_.indices[t * 3] = base + cornerVertex[s];
        out_.indices[t * 3 + 1] = base + cornerVertex[s + c];
        out_.indices[t * 3 + 2] = base + cornerVertex[s + c + 1];
        // Without a material list polygonMaterial is all 0, which lands on the default material
        // pushed below.
        out_.attributes[t] = materialBase + polygonMaterial[p];
      }
    }
    if (hasMaterials) {
      out_.materials.insert(out_.materials.end(), materials.begin(), materials.end());
    } else {
      // Without a list of its own the mesh still needs a material number of its own.
      out_.materials.push_back(DefaultXMaterial());
    }
    anyMaterials_ = anyMaterials_ || hasMaterials;
    return true;
  }

  bool Finish() {
    // Fails without a reason on purpose: BuildXMesh reads that as a file with nothing to draw.
    if (out_.indices.empty()) return false;
    // A file without any material list has one default material for all its meshes.
    if (!anyMaterials_) {
      // Replaces the default that each mesh pushed, so the attributes must all go back to 0.
      out_.materials.assign(1, DefaultXMaterial());
      std::fill(out_.attributes.begin(), out_.attributes.end(), 0u);
    }
    if (out_.indices.size() / 3 > 0xFFFFFFFFull) return Fail("too many faces");
    return true;
  }

  // Scaled by the largest component first, so that tiny and huge vectors come out of unit
  // length too; zero and non-finite ones are left as they are.
  static void Normalise(float* v) {
    // Squaring {0, 3e30, 4e30} directly would overflow a float; divided by 4e30 it is {0, 0.75,
    // 1}, of length 1.25, and comes out as {0, 0.6, 0.8}.
    const float m = std::fmax(std::fabs(v[0]), std::fmax(std::fabs(v[1]), std::fabs(v[2])));
    if (!(m > 0) || !std::isfinite(m)) return;
    v[0] /= m, v[1] /= m, v[2] /= m;
    const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    v[0] /= l, v[1] /= l, v[2] /= l;
  }

  static constexpr uint32_t kNone = 0xFFFFFFFF;
  // White, transparent: what the platform's D3DX gives vertices a colour list leaves out.
  static constexpr uint32_t kUncoloured = 0x00FFFFFF;
  XMesh& out_;
  std::string* error_;
  std::map<std::string, const XObject*> named_;
  std::map<const XObject*, bool> referencedMeshes_;
  bool anyMaterials_ = false;
  // Meaningful only once out_.extraSets is nonzero.
  ExtraLayout extraLayout_;
};

}  // namespace

// Stands in for a mesh without a material list; fields not set here keep XMaterial's own initial
// values.
XMaterial DefaultXMaterial() {
  XMaterial m;
  m.ambient[3] = m.specular[3] = m.emissive[3] = 0;
  m.diffuse[0] = m.diffuse[1] = m.diffuse[2] = 0.5f;
  m.specular[0] = m.specular[1] = m.specular[2] = 0.5f;
  return m;
}

// out is reset at the start and again on failure, so no partial mesh reaches the caller. error and
// empty may be null; error is written only on failure.
bool BuildXMesh(const std::vector<XObject>& roots, XMesh& out, std::string* error, bool* empty) {
  out = XMesh();
  if (empty) *empty = false;
  std::string why;
  // The reason goes to a local string first, so that empty can be worked out even when the caller
  // passes no error.
  Builder builder(roots, out, &why);
  if (!builder.Run(roots)) {
    // Only a failure without a reason is a file with nothing to draw.
    if (empty) *empty = why.empty();
    if (error) *error = why;
    out = XMesh();
    return false;
  }
  return true;
}

// vertices must have room for vertexCount * l.size bytes. A negative offset in the layout means
// that the element is absent.
void InterleaveXMesh(const XMesh& mesh, const FvfLayout& l, uint8_t* vertices) {
  for (uint32_t v = 0; v < mesh.vertexCount; ++v) {
    uint8_t* d = vertices + size_t(v) * l.size;
    // Elements the mesh cannot fill, and the unused tail of wider texture sets, thus read as zero.
    std::memset(d, 0, l.size);
    if (l.position >= 0) std::memcpy(d + l.position, &mesh.positions[size_t(v) * 3], 12);
    if (l.normal >= 0) std::memcpy(d + l.normal, &mesh.normals[size_t(v) * 3], 12);
    if (l.diffuse >= 0) std::memcpy(d + l.diffuse, &mesh.colours[v], 4);
    // The smaller width wins: a three-float slot gets two values and keeps a zero, a one-float
    // slot gets only the first.
    if (l.texCoordSets > 0)
      std::memcpy(d + l.texCoord[0], &mesh.texCoords[size_t(v) * 2], 4 * std::min<uint32_t>(2, l.texCoordFloats[0]));
    const uint32_t* extra = mesh.extra.data() + size_t(v) * mesh.extraFloats;
    // extra moves on by the mesh's full set size even when the layout takes less of the set or
    // none, and does so before s changes, as it needs the size of the set just handled.
    for (uint32_t s = 0; s < mesh.extraSets; extra += mesh.extraSize[s], ++s) {
      if (s + 1 < l.texCoordSets)
        std::memcpy(d + l.texCoord[s + 1], extra, 4 * std::min(mesh.extraSize[s], l.texCoordFloats[s + 1]));
    }
  }
}

}  // namespace d3dx8pure
