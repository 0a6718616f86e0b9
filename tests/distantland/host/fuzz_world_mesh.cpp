// The world mesh reader on arbitrary bytes: header checks, then the body into buffers of
// the sizes the header announced.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "distantland/distant_mesh_format.h"
#include "world_mesh_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kWorldHeaderBytes) return 0;
  WorldMeshLayout layout{};
  if (!ParseWorldMeshHeader(data, size, &layout)) return 0;
  std::vector<uint8_t> vertices(layout.vertexBytes), indices(layout.indexBytes);
  MemorySource source(data + kWorldHeaderBytes, size - kWorldHeaderBytes);
  ReadWorldMeshBody(source, layout, vertices.data(), indices.data());
  return 0;
}
