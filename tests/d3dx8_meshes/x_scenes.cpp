/*
 * Builds the test meshes as trees of Objects, to be turned into files by Write. Each function
 * returns the top-level objects in the order they will stand in the file. Corner data is chosen so
 * that a loader has to split vertices, follow references and combine matrices to get the right
 * mesh.
 */
#include "x_scenes.h"

namespace xscenes {

using namespace xfix;

std::vector<Object> Cube() {
  const std::vector<float> p = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1};
  // Sides: -z, +z, -y, +y, -x, +x, each wound clockwise seen from outside.
  const std::vector<std::vector<uint32_t>> faces = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                                                    {3, 7, 6, 2}, {0, 4, 7, 3}, {1, 2, 6, 5}};
  const std::vector<float> n = {0, 0, -1, 0, 0, 1, 0, -1, 0, 0, 1, 0, -1, 0, 0, 1, 0, 0};
  std::vector<std::vector<uint32_t>> faceNormals;
  // All four corners of a side use that side's normal, so each of the 8 positions meets three
  // normals.
  for (uint32_t f = 0; f < 6; ++f) faceNormals.push_back({f, f, f, f});
  std::vector<float> uv;
  // Coordinates follow x and y alone: corner 6 at (1, 1, 1) gets (0.5, 0.25), the same as corner
  // 2.
  for (int v = 0; v < 8; ++v) uv.insert(uv.end(), {p[v * 3] * 0.5f, p[v * 3 + 1] * 0.25f});
  Object mesh = MeshObject("Cube", p, faces)
                    .Child(Normals(n, faceNormals))
                    .Child(TextureCoords(uv))
                    .Child(MaterialList(2, {0, 1, 0, 1, 0, 1})
                               .Child(Material("Red", {1, 0, 0, 1}, 8, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, "red.bmp"))
                               .Child(Ref("Blue")));
  // Blue stands before the mesh, so its definition comes ahead of the reference to it.
  return {Material("Blue", {0, 0, 1, 0.5f}, 2, {0, 0, 0}, {0, 0, 0.25f}), mesh};
}

std::vector<Object> Frames() {
  const std::vector<float> move = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 0, 0, 1};
  // Row vectors: (x, y, z) goes to (-2y, 2x, z).
  const std::vector<float> turn = {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
  const std::vector<float> tri = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  Object inner = MeshObject("Inner", tri, {{0, 1, 2}}).Child(Normals({1, 0, 0}, {{0, 0, 0}}));
  Object child = Frame("Child", turn).Child(inner);
  // Built with Make because Frame would put the matrix first, and the mesh Early has to precede
  // it.
  Object root = Make("Frame", "Root");
  root.Child(MeshObject("Early", tri, {{0, 1, 2}}));
  root.Child(Make("FrameTransformMatrix").Add(Matrix(move)));
  root.Child(child);
  return {root, MeshObject("Loose", tri, {{0, 2, 1}})};
}

// Corners 0 and 2 are shared and take normals 0 and 2 in the first triangle but 1 in the second,
// so four positions need six vertices.
std::vector<Object> CornerNormals() {
  const std::vector<float> p = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  Object mesh = MeshObject("Folded", p, {{0, 1, 2}, {0, 2, 3}})
                    .Child(Normals({0, 0, 1, 0, 0, -2, 1, 0, 0}, {{0, 0, 2}, {1, 1, 1}}))
                    .Child(Make("MeshVertexColors").Add(Int(2)).Add(IndexedColours({{1, {1, 0, 0, 1}},
                                                                                     {3, {0, 1, 0, 0.5f}}})));
  return {mesh};
}

std::vector<Object> Grid(int n) {
  std::vector<float> p;
  std::vector<std::vector<uint32_t>> faces;
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x) p.insert(p.end(), {float(x), float(y), float((x * 7 + y * 3) % 5) * 0.25f});
  for (uint32_t y = 0; y < uint32_t(n); ++y)
    for (uint32_t x = 0; x < uint32_t(n); ++x) {
      // A row holds n + 1 points. For n = 90, the quad at x = 2, y = 1 has k = 93 and corners 93,
      // 184, 185 and 94.
      const uint32_t k = y * uint32_t(n + 1) + x;
      faces.push_back({k, k + uint32_t(n) + 1, k + uint32_t(n) + 2, k + 1});
    }
  return {MeshObject("Grid", p, faces)};
}

const char* const kExtraTemplate =
    "template Extra {\n"
    "  <3A23C1F0-6D3B-4E5A-9B1C-2F7E8D9A0B1C>\n"
    "  DWORD value;\n"
    "  [...]\n"
    "}\n";

// The type must match the name declared in kExtraTemplate, and the one integer fills its DWORD.
Object ExtraObject() { return Make("Extra", "Note").Add(Int(5)); }

}  // namespace xscenes
