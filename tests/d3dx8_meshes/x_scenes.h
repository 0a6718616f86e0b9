#pragma once
// The .x scenes the tests load in every encoding, with what they must give.
#include <vector>

#include "x_fixtures.h"

namespace xscenes {

// A unit cube of six quads with one normal a side (24 vertices once split), texture
// coordinates, and two materials alternating side by side: the first inline with a
// texture, the second a reference to a top-level material.
std::vector<xfix::Object> Cube();

// Frames: Root moves by (10, 0, 0) and holds Child, which scales by 2 and turns a quarter
// about z, and holds a one-triangle mesh with normals; Root holds a second triangle
// mesh of its own, given before Root's matrix; a third triangle stands at the top level.
std::vector<xfix::Object> Frames();

// Two triangles meeting along an edge whose shared corners carry a different normal in
// each triangle, with vertex colours on two vertices.
std::vector<xfix::Object> CornerNormals();

// A flat grid of n x n quads: enough text to fill several compressed blocks.
std::vector<xfix::Object> Grid(int n);

// A template declaration and a data object of it, which mesh readers pass over.
extern const char* const kExtraTemplate;
xfix::Object ExtraObject();

}  // namespace xscenes
