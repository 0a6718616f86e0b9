// The .x reader on the host: every scene in every encoding gives the mesh worked out by
// hand, and damaged or hostile files fail cleanly.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <cstring>

#include "d3dx8pure/xfile_format.h"
#include "d3dx8pure/xfile_mesh.h"
#include "x_fixtures.h"
#include "x_scenes.h"

using namespace d3dx8pure;
using xfix::Encoding;

namespace {

// Tests that loop over this table expect one set of values from all four encodings, so an encoding
// that changed a value, a vertex number or the order of faces would fail under its own trace name.
const Encoding kEncodings[] = {Encoding::Text, Encoding::Binary, Encoding::CompressedText,
                               Encoding::CompressedBinary};

// Parsing and building are separate steps, and either can refuse the file. A parse failure reaches
// the caller through `why`, a build failure directly through `error`, which may be null. Several
// tests pass the same mesh in again and then expect only the new file's contents, so a build has
// to replace what the mesh held.
bool Load(const xfix::Bytes& file, XMesh& mesh, std::string* error = nullptr) {
  std::vector<XObject> roots;
  std::string why;
  if (!ParseXFile(file.data(), file.size(), roots, &why)) {
    if (error) *error = why;
    return false;
  }
  return BuildXMesh(roots, mesh, error);
}

// The length of the expected list is also the stride: three values make `i` count in threes, so
// vertex 1680 of a grid compares floats 5040 to 5042. Indexing is unchecked, so callers establish
// the vertex count before they look at a vertex.
void ExpectVec(const std::vector<float>& v, uint32_t i, std::initializer_list<float> expected) {
  size_t k = 0;
  for (float e : expected) {
    EXPECT_NEAR(v[size_t(i) * expected.size() + k], e, 1e-5f) << "element " << i << "." << k;
    ++k;
  }
}

TEST(XFile, CubeInEveryEncoding) {
  for (Encoding e : kEncodings) {
    SCOPED_TRACE(xfix::Name(e));
    XMesh m;
    std::string error;
    ASSERT_TRUE(Load(xfix::Write(xscenes::Cube(), e), m, &error)) << error;
    // The number of texture coordinate sets sits in the FVF from bit 8 up, so 0x100 means one set.
    EXPECT_EQ(m.fvf, kFvfXyz | kFvfNormal | 0x100u);
    // Each corner of the cube carries three normals: eight positions, sixteen copies.
    EXPECT_EQ(m.vertexCount, 24u);
    ASSERT_EQ(m.indices.size(), 36u);
    EXPECT_EQ(m.attributes, (std::vector<uint32_t>{0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1}));
    // The first side fanned from its first corner: (0 3 2) and (0 2 1).
    EXPECT_EQ(std::vector<uint32_t>(m.indices.begin(), m.indices.begin() + 6), (std::vector<uint32_t>{0, 3, 2, 0, 2, 1}));
    // A side is two triangles of three corners, so corner k belongs to side k / 6: corner 17 is on
    // side 2, whose normal is (0, -1, 0). Going through the index list rather than the vertices
    // leaves the numbering of the copies out of this check.
    for (uint32_t k = 0; k < 36; ++k) {
      const uint32_t v = m.indices[k];
      const uint32_t side = k / 6;
      const float expected[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {0, 1, 0}, {-1, 0, 0}, {1, 0, 0}};
      ExpectVec(m.normals, v, {expected[side][0], expected[side][1], expected[side][2]});
      // A copy keeps its position's texture coordinates.
      EXPECT_FLOAT_EQ(m.texCoords[v * 2], m.positions[v * 3] * 0.5f);
    }
    ASSERT_EQ(m.materials.size(), 2u);
    EXPECT_TRUE(m.materials[0].hasTexture);
    EXPECT_EQ(m.materials[0].texture, "red.bmp");
    EXPECT_EQ(m.materials[0].power, 8);
    EXPECT_FALSE(m.materials[1].hasTexture);
    EXPECT_EQ(m.materials[1].diffuse[2], 1);
    EXPECT_EQ(m.materials[1].diffuse[3], 0.5f);
    EXPECT_EQ(m.materials[1].emissive[2], 0.25f);
  }
}

TEST(XFile, FramesMoveTheirMeshesInnermostFirst) {
  for (Encoding e : kEncodings) {
    SCOPED_TRACE(xfix::Name(e));
    XMesh m;
    std::string error;
    ASSERT_TRUE(Load(xfix::Write(xscenes::Frames(), e), m, &error)) << error;
    EXPECT_EQ(m.fvf, kFvfXyz | kFvfNormal);
    ASSERT_EQ(m.vertexCount, 9u);
    // Early: Root's move only, though it comes before Root's matrix.
    ExpectVec(m.positions, 0, {11, 0, 0});
    ExpectVec(m.positions, 1, {10, 1, 0});
    // Inner: the child's turn and scale, then the root's move.
    ExpectVec(m.positions, 3, {10, 2, 0});
    // Taking the root's move of 10 in x off vertices 3 to 5 leaves (0,2,0), (-2,0,0) and (0,0,2),
    // the child's work alone. With the two matrices applied in the other order the move itself
    // would be turned and scaled, and the mesh would land elsewhere.
    ExpectVec(m.positions, 4, {8, 0, 0});
    ExpectVec(m.positions, 5, {10, 0, 2});
    // Its normal turns with it, without the move, and stays of unit length.
    ExpectVec(m.normals, 3, {0, 1, 0});
    ExpectVec(m.positions, 7, {0, 1, 0});
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 6, 8, 7}));
    ASSERT_EQ(m.materials.size(), 1u) << "one default material for a file without any";
    EXPECT_EQ(m.materials[0].diffuse[0], 0.5f);
    EXPECT_EQ(m.attributes, (std::vector<uint32_t>{0, 0, 0}));
  }
}

TEST(XFile, CornersWithOtherNormalsSplitTheirVertex) {
  for (Encoding e : kEncodings) {
    SCOPED_TRACE(xfix::Name(e));
    XMesh m;
    std::string error;
    ASSERT_TRUE(Load(xfix::Write(xscenes::CornerNormals(), e), m, &error)) << error;
    EXPECT_EQ(m.fvf, kFvfXyz | kFvfNormal | kFvfDiffuse);
    // Four positions become six vertices. Vertices 0 and 2 are used by both faces with different
    // normals, so the second face gets copies of them, numbered after the originals as 4 and 5.
    // Vertex 3 is used by the second face alone and keeps its number, which gives that face the
    // indices 4, 5, 3.
    ASSERT_EQ(m.vertexCount, 6u);
    EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2, 4, 5, 3}));
    ExpectVec(m.positions, 4, {0, 0, 0});
    ExpectVec(m.positions, 5, {1, 1, 0});
    ExpectVec(m.normals, 0, {0, 0, 1});
    ExpectVec(m.normals, 2, {1, 0, 0});
    ExpectVec(m.normals, 4, {0, 0, -1});
    ExpectVec(m.normals, 5, {0, 0, -1});
    // Uncoloured vertices white and transparent; 0.5 rounds to 128.
    EXPECT_EQ(m.colours, (std::vector<uint32_t>{0x00FFFFFF, 0xFFFF0000, 0x00FFFFFF, 0x8000FF00, 0x00FFFFFF, 0x00FFFFFF}));
  }
}

TEST(XFile, TemplatesAndUnknownObjectsArePassedOver) {
  std::vector<xfix::Object> roots = xscenes::CornerNormals();
  // The unknown object goes in front of the mesh, so the reader has to find exactly where it ends
  // before it can read anything useful. A wrong skip would lose or damage the mesh behind it.
  roots.insert(roots.begin(), xscenes::ExtraObject());
  XMesh m;
  std::string error;
  ASSERT_TRUE(Load(xfix::Write(roots, Encoding::Text, xscenes::kExtraTemplate), m, &error)) << error;
  EXPECT_EQ(m.vertexCount, 6u);
  // Comments of both kinds, and exponents in numbers.
  const std::string text =
      "xof 0302txt 0032\n# a comment\nMesh { 3; 0;0;0;, 1e0;0;0;, // another\n 0;1.0E+0;0;; 1; 3;0,1,2;; }\n";
  ASSERT_TRUE(Load(xfix::Bytes(text.begin(), text.end()), m, &error)) << error;
  ExpectVec(m.positions, 1, {1, 0, 0});
  ExpectVec(m.positions, 2, {0, 1, 0});
}

TEST(XFile, CompressedHistoryCarriesFromBlockToBlock) {
  // Blocks that refer back into earlier blocks, as the format allows, and blocks that don't.
  for (bool history : {false, true}) {
    SCOPED_TRACE(history ? "with history" : "independent blocks");
    // An MSZIP block may copy from the output of the block before it. A reader that started each
    // block with an empty window would pass the independent case and break on the other, which is
    // why both run over the same grid.
    const xfix::Bytes file = xfix::Write(xscenes::Grid(40), Encoding::CompressedText, "", history, 4096);
    XMesh m;
    std::string error;
    ASSERT_TRUE(Load(file, m, &error)) << error;
    EXPECT_EQ(m.vertexCount, 41u * 41u);
    EXPECT_EQ(m.indices.size(), 40u * 40u * 6u);
    // The last vertex depends on everything before it having been unpacked in step. Its height
    // comes from (280 + 120) % 5 = 0, so it stands at (40, 40, 0).
    ExpectVec(m.positions, 41 * 41 - 1, {40, 40, float((40 * 7 + 40 * 3) % 5) * 0.25f});
  }
}

TEST(XFile, OurCompressionReadsBack) {
  const xfix::Bytes plain = xfix::Write(xscenes::Grid(60), Encoding::Text);
  std::vector<uint8_t> packed, unpacked;
  // The first 16 bytes are the .x header, which stays uncompressed in a file, so only the body
  // goes through the pair. More than three blocks' worth of text makes the compressor cross
  // several block boundaries.
  ASSERT_TRUE(DeflateMszip(plain.data() + 16, plain.size() - 16, packed));
  EXPECT_GT(plain.size() - 16, 3 * kMszipBlockBytes) << "the grid fills several blocks";
  ASSERT_TRUE(InflateMszip(packed.data(), packed.size(), unpacked));
  EXPECT_EQ(unpacked, xfix::Bytes(plain.begin() + 16, plain.end()));
}

// A compressed file whose size word and blocks are written by hand.
xfix::Bytes Compressed(uint32_t claimedTotal, const std::vector<std::pair<uint16_t, xfix::Bytes>>& blocks) {
  const std::string header = "xof 0303tzip0032";
  xfix::Bytes f(header.begin(), header.end());
  // The size word is little-endian and counts the 16 header bytes together with the unpacked data,
  // so an honest file with 100 bytes of content claims 116.
  for (int i = 0; i < 4; ++i) f.push_back(uint8_t(claimedTotal >> (8 * i)));
  for (const auto& b : blocks) {
    // The stored size includes the two signature bytes. A block said to unpack to 100 bytes with
    // 50 bytes of data is written as 64 00 34 00 'C' 'K' and then the data. Nothing here compares
    // the sizes with the data, so that cases can state false ones.
    const uint16_t stored = uint16_t(b.second.size() + 2);
    f.insert(f.end(), {uint8_t(b.first), uint8_t(b.first >> 8), uint8_t(stored), uint8_t(stored >> 8), 'C', 'K'});
    f.insert(f.end(), b.second.begin(), b.second.end());
  }
  return f;
}

xfix::Bytes Deflated(const xfix::Bytes& data) {
  z_stream z{};
  // Negative window bits give a raw deflate stream with no zlib header or checksum, the form that
  // follows 'CK' in an MSZIP block. The buffer has the size from deflateBound, so one call with
  // Z_FINISH completes the stream and the unused tail can be cut off.
  deflateInit2(&z, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  xfix::Bytes out(deflateBound(&z, uLong(data.size())));
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = uInt(data.size());
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(out.size() - z.avail_out);
  deflateEnd(&z);
  return out;
}

TEST(XFile, HostileFilesFail) {
  // Despite the name these are spaces, 32768 of them: exactly one full block, and the largest size
  // an MSZIP block may unpack to.
  const xfix::Bytes zeros(32768, ' ');
  const xfix::Bytes bomb = Deflated(zeros);
  struct Case {
    const char* name;
    xfix::Bytes file;
  };
  auto text = [](const std::string& body) {
    const std::string s = "xof 0302txt 0032\n" + body;
    return xfix::Bytes(s.begin(), s.end());
  };
  // Each case has one fault, with the rest kept well formed where it can be, so that a refusal
  // points at that fault. The index case, for example, has three vertices, numbered 0 to 2, and
  // names 3. The binary case opens a Mesh and then announces an integer list of 0x7FFFFFFF entries
  // with no data behind it.
  const Case cases[] = {
      {"vertex count past the data", text("Mesh { 1000000000; 0;0;0;; 1; 3;0,0,0;; }")},
      {"face count past the data", text("Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 4000000000; 3;0,1,2;; }")},
      {"index past the vertices", text("Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,3;; }")},
      {"a face of two corners", text("Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 2;0,1;; }")},
      {"normal index past the normals",
       text("Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,2;; MeshNormals { 1; 0;0;1;; 1; 3;0,0,1;; } }")},
      {"face normals for fewer faces",
       text("Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,2;; MeshNormals { 1; 0;0;1;; 0; } }")},
      {"material past the list",
       text("Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 1;; "
            "Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; } } }")},
      {"reference to no material",
       text("Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 0;; { Nowhere } } }")},
      {"negative count", text("Mesh { -3; 0;0;0;; 0; }")},
      {"fractional count", text("Mesh { 1.5; 0;0;0;; 0; }")},
      {"object not closed", text("Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,2;;")},
      {"string not closed", text("Material { 1;1;1;1;; 0; 0;0;0;; 0;0;0;; TextureFilename { \"a.bmp }}")},
      {"a name alone", text("Mesh")},
      {"bad header", xfix::Bytes{'x', 'o', 'f', ' ', '0', '3', '0', '2', 'b', 'a', 'd', ' ', '0', '0', '3', '2'}},
      {"binary list longer than the file",
       xfix::Bytes{'x', 'o', 'f', ' ', '0', '3', '0', '3', 'b', 'i', 'n', ' ', '0', '0', '3', '2', 1, 0, 4, 0, 0, 0,
                   'M', 'e', 's', 'h', 10, 0, 6, 0, 0xFF, 0xFF, 0xFF, 0x7F}},
      // 32 KB claimed and produced by one block, but the size word claims 4 GB.
      {"size word past the limit", Compressed(0xFFFFFFF0u, {{32768, bomb}})},
      // The block inflates to 32 KB while it says 100 bytes.
      {"block larger than it says", Compressed(16 + 100, {{100, bomb}})},
      {"block size past 32 KB", Compressed(16 + 40000, {{40000, bomb}})},
      {"blocks end before the size word", Compressed(16 + 65536, {{32768, bomb}})},
      {"garbage deflate data", Compressed(16 + 100, {{100, xfix::Bytes(50, 0xFF)}})},
  };
  for (const Case& c : cases) {
    XMesh m;
    std::string error;
    EXPECT_FALSE(Load(c.file, m, &error)) << c.name;
  }
  // Deep nesting written out properly: objects inside objects past the limit.
  std::string deep = "xof 0302txt 0032\n";
  for (int i = 0; i < 200; ++i) deep += "Frame {\n";
  for (int i = 0; i < 200; ++i) deep += "}\n";
  std::vector<XObject> roots;
  // This calls the parser directly because frames without a mesh make the build step return false
  // as well. Through Load, a parser that accepted all 200 levels would go unnoticed.
  EXPECT_FALSE(ParseXFile(reinterpret_cast<const uint8_t*>(deep.data()), deep.size(), roots));
}

TEST(XFile, EveryTruncationFailsOrLoadsWithoutHarm) {
  for (Encoding e : kEncodings) {
    const xfix::Bytes whole = xfix::Write(xscenes::Cube(), e);
    // Each proper prefix is tried, from the empty file to one byte short. Both outcomes are
    // allowed; the point is that the reader returns at all, and that whatever it accepts consists
    // of whole triangles.
    for (size_t n = 0; n < whole.size(); ++n) {
      XMesh m;
      const xfix::Bytes part(whole.begin(), whole.begin() + ptrdiff_t(n));
      if (Load(part, m)) {
        // A text file cut between objects can still hold a whole mesh.
        EXPECT_EQ(m.indices.size() % 3, 0u);
      }
    }
  }
}

TEST(XFile, WrittenMeshesReadBackTheSame) {
  XMesh cube;
  ASSERT_TRUE(Load(xfix::Write(xscenes::Cube(), Encoding::Text), cube));
  FvfLayout layout;
  ASSERT_TRUE(DescribeFvf(cube.fvf, layout));
  std::vector<uint8_t> vertices(size_t(cube.vertexCount) * layout.size);
  InterleaveXMesh(cube, layout, vertices.data());
  XMeshSource source;
  // The source only points into `vertices` and `cube`, so both must stay alive and unchanged in
  // size until the last write below.
  source.vertices = vertices.data();
  source.layout = layout;
  source.vertexCount = cube.vertexCount;
  source.indices = cube.indices.data();
  source.attributes = cube.attributes.data();
  source.faceCount = uint32_t(cube.attributes.size());
  source.materials = cube.materials.data();
  source.materialCount = uint32_t(cube.materials.size());
  for (XEncoding encoding : {XEncoding::Text, XEncoding::Binary})
    for (bool compressed : {false, true}) {
      SCOPED_TRACE(testing::Message() << (encoding == XEncoding::Text ? "text" : "binary") << compressed);
      std::vector<uint8_t> file;
      ASSERT_TRUE(WriteXMesh(source, encoding, compressed, file));
      XMesh back;
      std::string error;
      ASSERT_TRUE(Load(file, back, &error)) << error;
      EXPECT_EQ(back.vertexCount, cube.vertexCount);
      // These comparisons are exact, unlike ExpectVec, so text output has to carry enough digits
      // to restore each float. The vertex count stays 24 because every vertex now has a single
      // normal and reading needs no further copies.
      EXPECT_EQ(back.positions, cube.positions);
      EXPECT_EQ(back.normals, cube.normals);
      EXPECT_EQ(back.texCoords, cube.texCoords);
      EXPECT_EQ(back.indices, cube.indices);
      EXPECT_EQ(back.attributes, cube.attributes);
      ASSERT_EQ(back.materials.size(), 2u);
      EXPECT_EQ(back.materials[0].texture, "red.bmp");
      EXPECT_EQ(back.materials[1].emissive[2], 0.25f);
    }
  // A face naming a vertex past the vertices, or a material past the materials: no file.
  std::vector<uint32_t> bad = cube.indices;
  bad[5] = cube.vertexCount;
  source.indices = bad.data();
  std::vector<uint8_t> file;
  EXPECT_FALSE(WriteXMesh(source, XEncoding::Text, false, file));
  // The good indices go back first, so that the material count is the only fault left: the cube's
  // faces use materials 0 and 1, and one material allows only 0.
  source.indices = cube.indices.data();
  source.materialCount = 1;
  EXPECT_FALSE(WriteXMesh(source, XEncoding::Text, false, file));
}

TEST(XFile, LenientWhereWritersDiffer) {
  // A material list with one index for three faces: the rest take the last one.
  const std::string shortList =
      "xof 0302txt 0032\nMesh { 4; 0;0;0;,1;0;0;,1;1;0;,0;1;0;; 3; 3;0,1,2;,3;0,2,3;,3;0,1,3;;\n"
      "MeshMaterialList { 2; 1; 1;; Material { 1;0;0;1;; 1; 0;0;0;; 0;0;0;; } Material { 0;1;0;1;; 1; 0;0;0;; 0;0;0;; } } }\n";
  XMesh m;
  std::string error;
  ASSERT_TRUE(Load(xfix::Bytes(shortList.begin(), shortList.end()), m, &error)) << error;
  EXPECT_EQ(m.attributes, (std::vector<uint32_t>{1, 1, 1}));

  // A frame that refers to a mesh at the top level places it (once, moved).
  xfix::Object frame = xfix::Frame("Place", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1});
  frame.Child(xfix::Ref("Shared"));
  const std::vector<xfix::Object> roots = {xfix::MeshObject("Shared", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {{0, 1, 2}}), frame};
  ASSERT_TRUE(Load(xfix::Write(roots, Encoding::Binary), m, &error)) << error;
  ASSERT_EQ(m.vertexCount, 3u);
  ExpectVec(m.positions, 1, {1, 0, 5});

  // Binary files with 64-bit floats.
  std::vector<uint8_t> f64;
  const std::string header = "xof 0303bin 0064";
  f64.assign(header.begin(), header.end());
  // The tokens are written by hand, low byte first: 1 is a name with its length, 10 and 11 open
  // and close the object, 6 is a list of integers and 7 a list of floats, each with its count. The
  // header's 0064 makes each float eight bytes. The doubles are copied in the host's own byte
  // order, so this part needs a little-endian host.
  auto word = [&](uint16_t v) { f64.insert(f64.end(), {uint8_t(v), uint8_t(v >> 8)}); };
  auto dword = [&](uint32_t v) { f64.insert(f64.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); };
  word(1), dword(4), f64.insert(f64.end(), {'M', 'e', 's', 'h'}), word(10);
  word(6), dword(1), dword(3);
  word(7), dword(9);
  for (double d : {0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.25, 0.0}) {
    uint8_t b[8];
    std::memcpy(b, &d, 8);
    f64.insert(f64.end(), b, b + 8);
  }
  word(6), dword(5), dword(1), dword(3), dword(0), dword(1), dword(2);
  word(11);
  ASSERT_TRUE(Load(f64, m, &error)) << error;
  ExpectVec(m.positions, 2, {0, 0.25f, 0});
}

TEST(XFile, FvfDataCarriesFurtherTextureSets) {
  auto text = [](const std::string& body) {
    const std::string s = "xof 0302txt 0032\n" + body;
    return xfix::Bytes(s.begin(), s.end());
  };
  // Two sets of 3 floats after set 0, raw values 1..12 for the first mesh's two vertices...
  // of four: vertex 0 carries two normals, so its copy must carry its sets too.
  const std::string withSets =
      "Mesh { 4; 0;0;0;,1;0;0;,1;1;0;,0;1;0;; 2; 3;0,1,2;,3;0,2,3;;\n"
      "MeshNormals { 2; 0;0;1;,0;1;0;; 2; 3;0,0,0;,3;1,1,1;; }\n"
      "MeshTextureCoords { 4; 0;0;,1;0;,1;1;,0;1;; }\n"
      "FVFData { 328192; 24; 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24; } }\n";
  const std::string plain = "Mesh { 3; 5;0;0;,6;0;0;,5;1;0;; 1; 3;0,1,2;; }\n";
  XMesh m;
  std::string error;
  ASSERT_TRUE(Load(text(withSets + plain), m, &error)) << error;
  // The coordinates from MeshTextureCoords are set 0, so the two sets from FVFData move up to 1
  // and 2, making three in all.
  EXPECT_EQ(m.fvf, kFvfXyz | kFvfNormal | 0x300u | FvfTexCoordBits(1, 3) | FvfTexCoordBits(2, 3));
  ASSERT_EQ(m.extraSets, 2u);
  EXPECT_EQ(m.extraFloats, 6u);
  ASSERT_EQ(m.vertexCount, 6u + 3u);  // two copies, then the plain mesh
  ASSERT_EQ(m.extra.size(), size_t(m.vertexCount) * 6);
  // The extra sets are kept as raw 32-bit words, six a vertex, so the 7 expected here is the bit
  // pattern 7 and not the float 7.0. Vertices 4 and 5 are the copies of 0 and 2, and the plain
  // mesh starts at 6.
  auto setsOf = [&](uint32_t v) { return std::vector<uint32_t>(&m.extra[v * 6], &m.extra[v * 6 + 6]); };
  EXPECT_EQ(setsOf(1), (std::vector<uint32_t>{7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(setsOf(4), setsOf(0)) << "a copy keeps its position's sets";
  EXPECT_EQ(setsOf(6), std::vector<uint32_t>(6, 0u)) << "a mesh without them gets zeros";
  FvfLayout layout;
  ASSERT_TRUE(DescribeFvf(m.fvf, layout));
  std::vector<uint8_t> vertices(size_t(layout.size) * m.vertexCount);
  InterleaveXMesh(m, layout, vertices.data());
  uint32_t binormal[3];
  // Vertex 3 owns raw values 19 to 24; its first three go to set 1 and the last three to set 2,
  // which is read here at the offset the layout gives.
  std::memcpy(binormal, &vertices[size_t(layout.size) * 3 + size_t(layout.texCoord[2])], 12);
  EXPECT_EQ(std::vector<uint32_t>(binormal, binormal + 3), (std::vector<uint32_t>{22, 23, 24}));

  // Values that do not match the vertices are damage; elements other than texture sets have
  // nowhere to go and are passed over, as readers that know no FVFData pass it over.
  const std::string triangle = "Mesh { 3; 0;0;0;,1;0;0;,0;1;0;; 1; 3;0,1,2;; ";
  // One set of two floats for three vertices takes six values. The first file has five; the second
  // has six, but one is negative and cannot be a raw word.
  EXPECT_FALSE(Load(text(triangle + "FVFData { 256; 5; 1,2,3,4,5; } }"), m, &error));
  EXPECT_FALSE(Load(text(triangle + "FVFData { 256; 6; 1,2,3,4,5,-6; } }"), m, &error));
  ASSERT_TRUE(Load(text(triangle + "FVFData { 64; 3; 1,2,3; } }"), m, &error)) << error;
  EXPECT_EQ(m.fvf, kFvfXyz);
  EXPECT_EQ(m.extraSets, 0u);
}

TEST(XFile, NoFacesIsEmptyNotDamaged) {
  const std::string s = "xof 0302txt 0032\nMesh { 0; ; 0; ; }\nFrame { }\n";
  std::vector<XObject> roots;
  ASSERT_TRUE(ParseXFile(reinterpret_cast<const uint8_t*>(s.data()), s.size(), roots));
  XMesh m;
  std::string error;
  bool empty = false;
  // An empty scene also returns false, so a caller tells it from damage by the flag and the
  // untouched error text. Load does not ask for the flag, hence the two separate calls.
  EXPECT_FALSE(BuildXMesh(roots, m, &error, &empty));
  EXPECT_TRUE(empty);
  EXPECT_TRUE(error.empty());
}

}  // namespace
