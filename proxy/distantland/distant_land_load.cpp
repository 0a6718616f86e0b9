// Loading: everything once on the first use, then the grid of cells following the camera.
// A buffer that cannot be created or locked counts as a file that cannot be opened.
#include <cstring>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/graphics_settings.h"
#include "distantland/distant_land.h"
#include "distantland/distant_land_texts.h"
#include "distantland/distant_mesh_format.h"
#include "graphics/graphics_state.h"

DistantLandState distantLandState;

namespace {

DistantLandState& dl = distantLandState;

// A file opened for reading, existing files only, not shared while it is read.
class FileSource : public ByteSource {
 public:
  // Check open() before using the object, since a failed open leaves file_ at
  // INVALID_HANDLE_VALUE.
  explicit FileSource(const char* path)
      : file_(CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~FileSource() override {
    if (open()) CloseHandle(file_);
  }
  bool open() const { return file_ != INVALID_HANDLE_VALUE; }
  // A failed size query reports 0, which both mesh readers then refuse as too short a file.
  uint64_t size() const {
    LARGE_INTEGER s{};
    return GetFileSizeEx(file_, &s) ? static_cast<uint64_t>(s.QuadPart) : 0;
  }
  // ReadFile takes a 32-bit count, so a large read goes in pieces of at most 0x10000000 bytes.
  // Success with zero bytes means the end of the file; counting that as a failure also keeps the
  // loop from spinning forever.
  bool Read(void* out, size_t n) override {
    auto* to = static_cast<uint8_t*>(out);
    while (n > 0) {
      const DWORD want = n > 0x10000000 ? 0x10000000 : static_cast<DWORD>(n);
      DWORD got = 0;
      if (!ReadFile(file_, to, want, &got, nullptr) || got == 0) return false;
      to += got;
      n -= got;
    }
    return true;
  }

 private:
  HANDLE file_;
};

// Nulls the caller's pointer as well, so a second release does nothing and later null tests see
// the object as gone.
template <class T>
void ReleaseRef(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

// Textures, like the mesh buffers, live in D3DPOOL_DEFAULT, and Direct3D refuses to reset a device
// while such resources exist. Whatever is created here must therefore be reachable from
// ReleaseDistantLand.
HRESULT LoadTexture(const char* path, D3DTexture** texture) {
  return D3DXCreateTextureFromFileExA(realDevice, path, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                      D3DPOOL_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, texture);
}

// A mesh file shorter than a cell mesh is treated like a missing one rather than drawn with
// whatever the buffer held.
HRESULT ReadCellMesh(const char* path, DistantMesh& piece) {
  // The size is tested before any buffer is created; bytes beyond kCellMeshBytes are ignored.
  FileSource file(path);
  if (!file.open() || file.size() < kCellMeshBytes) return E_FAIL;
  D3DVertexBuffer* vb = nullptr;
  if (FAILED(CreateDeviceVertexBuffer(kCellMeshBytes, D3DUSAGE_WRITEONLY, kDistantVertexFvf, D3DPOOL_DEFAULT, &vb))) {
    return E_FAIL;
  }
  LockedBytes bytes = nullptr;
  if (FAILED(vb->Lock(0, kCellMeshBytes, &bytes, 0))) {
    vb->Release();
    return E_FAIL;
  }
  const bool read = file.Read(BytesOf(bytes), kCellMeshBytes);
  // Unlocked before the result is looked at, so that both outcomes leave the buffer unlocked.
  vb->Unlock();
  if (!read) {
    vb->Release();
    return E_FAIL;
  }
  // Stored only after a complete read, so a failure leaves the piece as it was. The old pointer is
  // overwritten without a release, so the piece must not own a buffer on entry.
  piece.vertices = vb;
  return S_OK;
}

// A world mesh whose counts do not fit the file, or whose indices name missing vertices, is
// one that cannot be loaded.
HRESULT ReadWorldMesh() {
  FileSource file(dltext::kWorldMeshPath);
  if (!file.open()) return E_FAIL;
  uint8_t header[kWorldHeaderBytes];
  WorldMeshLayout layout;
  if (!file.Read(header, sizeof(header)) || !ParseWorldMeshHeader(header, file.size(), &layout)) return E_FAIL;
  D3DVertexBuffer* vb = nullptr;
  D3DIndexBuffer* ib = nullptr;
  LockedBytes vertices = nullptr;
  LockedBytes indices = nullptr;
  // Each step runs only if the ones before it succeeded. The casts to UINT lose nothing, because
  // ParseWorldMeshHeader has already refused sizes above 32 bits.
  bool ok = SUCCEEDED(CreateDeviceVertexBuffer(static_cast<UINT>(layout.vertexBytes), D3DUSAGE_WRITEONLY,
                                               kDistantVertexFvf, D3DPOOL_DEFAULT, &vb)) &&
            SUCCEEDED(CreateDeviceIndexBuffer(static_cast<UINT>(layout.indexBytes), D3DUSAGE_WRITEONLY,
                                              layout.wideIndices ? D3DFMT_INDEX32 : D3DFMT_INDEX16, D3DPOOL_DEFAULT,
                                              &ib));
  ok = ok && SUCCEEDED(vb->Lock(0, static_cast<UINT>(layout.vertexBytes), &vertices, 0));
  ok = ok && SUCCEEDED(ib->Lock(0, static_cast<UINT>(layout.indexBytes), &indices, 0));
  ok = ok && ReadWorldMeshBody(file, layout, BytesOf(vertices), BytesOf(indices));
  // The pointers start null and so record which buffers were locked, whichever step failed.
  // Unlocking comes before the release below.
  if (indices) ib->Unlock();
  if (vertices) vb->Unlock();
  if (!ok) {
    ReleaseRef(vb);
    ReleaseRef(ib);
    return E_FAIL;
  }
  // The shared state changes only here, once both buffers are filled, so the counts always belong
  // to the buffers beside them.
  dl.worldPiece.vertices = vb;
  dl.worldIndices = ib;
  dl.worldVertexCount = layout.vertexCount;
  dl.worldTriangleCount = layout.triangleCount;
  return S_OK;
}

// Sixteen-bit indices are enough for every cell: 65 x 65 vertices make 4225, so the highest index
// is 4224. The list is built in ordinary memory and copied over in one go, because the device
// buffer is write-only.
bool CreateCellIndexBuffer() {
  D3DIndexBuffer* ib = nullptr;
  if (FAILED(CreateDeviceIndexBuffer(kCellIndexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &ib))) {
    return false;
  }
  LockedBytes bytes = nullptr;
  if (FAILED(ib->Lock(0, kCellIndexBytes, &bytes, 0))) {
    ib->Release();
    return false;
  }
  std::vector<uint16_t> indices(kCellIndexCount);
  FillCellIndices(indices.data());
  std::memcpy(bytes, indices.data(), kCellIndexBytes);
  ib->Unlock();
  dl.cellIndexBuffer = ib;
  return true;
}

}  // namespace

void LoadDistantLand() {
  // Set before anything is created, because ReleaseDistantLand returns at once while the flag is
  // clear.
  dl.loaded = true;
  // No cell is loaded here; the slots are filled by MoveCellGrid once the camera's cell is known.
  dl.grid.Reset(settings.distantLandRadius);
  dl.worldPiece = DistantMesh{};
  dl.defaultPiece = DistantMesh{};
  dl.cellFileOpens = 0;
  if (FAILED(CreateEffectFromFile(kD3D9Build ? dltext::kEffectPath9 : dltext::kEffectPath, &dl.effect, nullptr))) {
    ShowFatalError(dltext::kNoEffect);
  }
  if (FAILED(ReadWorldMesh())) ShowFatalError(dltext::kNoWorldMesh);
  if (FAILED(ReadCellMesh(dltext::kDefaultMeshPath, dl.defaultPiece))) ShowFatalError(dltext::kNoDefaultMesh);
  if (FAILED(LoadTexture(dltext::kWorldTexturePath, &dl.worldPiece.texture))) ShowFatalError(dltext::kNoWorldTexture);
  if (FAILED(LoadTexture(dltext::kDefaultTexturePath, &dl.defaultPiece.texture))) {
    ShowFatalError(dltext::kNoDefaultTexture);
  }
  D3DXMatrixTranslation(&dl.worldPiece.world, 0, 0, 0);
  // The shared index buffer is not among the files the player can be told about; without it
  // no cell can be drawn, so it is as fatal as a missing default cell.
  if (!CreateCellIndexBuffer()) ShowFatalError(dltext::kNoDefaultMesh);
}

// Slots drawn with the default cell have a null texture and are skipped by ReleaseCell, so the
// default piece is released exactly once, through its own lines.
void ReleaseDistantLand() {
  if (!dl.loaded) return;
  for (DistantMesh& slot : dl.grid.slots) ReleaseCell(slot);
  ReleaseRef(dl.worldPiece.texture);
  ReleaseRef(dl.worldPiece.vertices);
  ReleaseRef(dl.worldIndices);
  ReleaseRef(dl.defaultPiece.texture);
  ReleaseRef(dl.defaultPiece.vertices);
  ReleaseRef(dl.cellIndexBuffer);
  ReleaseRef(dl.effect);
  dl.grid.Reset(0);
  dl.loaded = false;
}

// Drops the pointers without calling Release, so on a device that is still alive
// ReleaseDistantLand has to run first or its resources leak.
void ResetDistantLandState() { dl = DistantLandState{}; }

void CheckCameraCell(float eyeX, float eyeY) {
  if (deviceResources.lost) return;
  if (!dl.loaded) LoadDistantLand();
  CellXY cell;
  if (CameraSettled(dl.grid, eyeX, eyeY, &cell)) MoveCellGrid(cell.x, cell.y);
}

// MoveGrid decides which slots to empty and fill, and works through the two callbacks. The lambda
// only narrows its int arguments to the int16_t that LoadCell takes.
void MoveCellGrid(int16_t cx, int16_t cy) {
  RefreshDistantProjections();
  MoveGrid(dl.grid, CellXY{cx, cy}, ReleaseCell, [](int x, int y, int c, int r) {
    LoadCell(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(c), static_cast<int16_t>(r));
  });
}

// Fills slot (c, r) with world cell (x, y). Cell (-3, 12) reads its mesh from "data
// files\distantland\__-3_12" and its texture from the same name with ".dds" added.
void LoadCell(int16_t x, int16_t y, int16_t c, int16_t r) {
  DistantMesh& slot = dl.grid.At(c, r);
  D3DXMatrixTranslation(&slot.world, x * kCellUnits, y * kCellUnits, 0);
  // Placed and marked before any file is opened, so a cell without files still appears, as the
  // default cell at the right position.
  slot.loaded = true;
  std::string path = CellMeshPath(x, y);
  ++dl.cellFileOpens;
  if (FAILED(ReadCellMesh(path.c_str(), slot))) {
    slot.texture = nullptr;
    return;
  }
  path += dltext::kCellTextureSuffix;
  ++dl.cellFileOpens;
  // A mesh without its texture is given up too: ReleaseCell skips slots with a null texture, so a
  // vertex buffer kept here would never be released.
  if (FAILED(LoadTexture(path.c_str(), &slot.texture))) {
    ReleaseRef(slot.vertices);
    slot.texture = nullptr;
  }
}

// A non-null texture is the mark that the slot owns both resources. The loaded flag stays set, so
// until LoadCell refills it a released slot would be drawn as the default cell.
void ReleaseCell(DistantMesh& slot) {
  if (!slot.texture) return;
  ReleaseRef(slot.texture);
  ReleaseRef(slot.vertices);
}
