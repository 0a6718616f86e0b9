#pragma once
// The shared test device at 64 x 64 with a depth buffer, one for every test of the program,
// and the mesh shapes the tests share.
#include <d3dx8.h>

#include <cstdint>
#include <vector>

namespace meshtest {

constexpr int kSize = 64;

IDirect3DDevice8* Device();
// The presentation parameters the device was made with (for Reset).
D3DPRESENT_PARAMETERS Parameters();
// The back buffer's pixels as 0x00RRGGBB words.
std::vector<uint32_t> ReadBack();

// A mesh of our own holding the given vertices (of the format's size), indices and
// attributes, with the options given (system memory by default).
ID3DXMesh* MakeMesh(DWORD fvf, const std::vector<float>& vertices, const std::vector<uint32_t>& indices,
                    const std::vector<uint32_t>& attributes = {}, DWORD options = D3DXMESH_SYSTEMMEM);
std::vector<uint8_t> VertexBytes(ID3DXMesh* mesh);
std::vector<uint32_t> Indices(ID3DXMesh* mesh);
std::vector<uint32_t> Attributes(ID3DXMesh* mesh);

}  // namespace meshtest
