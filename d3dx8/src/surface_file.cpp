/*
 * Reads and writes whole files as byte vectors, reports a decoded image's properties, and replaces
 * default filter values. The file calls return only true or false, leaving the choice of error
 * code to the caller.
 */
#include "surface_file.h"

#include "d3dx8pure/image_filter.h"

namespace d3dx8glue {

bool ReadFileBytes(LPCSTR path, std::vector<uint8_t>& out) {
  out.clear();
  if (!path) return false;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER size;
  // Empty files and those of 1 GiB or more are refused, so the size fits the DWORD that ReadFile
  // takes.
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart < 0x40000000;
  if (ok) {
    out.resize(size_t(size.QuadPart));
    DWORD read = 0;
    ok = ReadFile(file, out.data(), DWORD(out.size()), &read, nullptr) && read == out.size();
  }
  CloseHandle(file);
  if (!ok) out.clear();
  return ok;
}

bool WriteFileBytes(LPCSTR path, const std::vector<uint8_t>& bytes) {
  if (!path) return false;
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(file);
  // CREATE_ALWAYS has already emptied any earlier file, so a partial write is removed rather than
  // left looking complete.
  if (!ok) DeleteFileA(path);
  return ok;
}

void FillImageInfo(const d3dx8pure::DecodedFile& file, D3DXIMAGE_INFO* info) {
  if (!info) return;
  // file must hold at least one level.
  info->Width = file.levels[0].width;
  info->Height = file.levels[0].height;
  info->Depth = file.volumeDepth ? file.volumeDepth : 1;
  info->MipLevels = file.mipLevels;
  info->Format = D3DFORMAT(uint32_t(file.fileFormat));
  // The cube flag is tested before the depth, and depth 0 means not a volume.
  info->ResourceType = file.cube               ? D3DRTYPE_CUBETEXTURE
                       : file.volumeDepth != 0 ? D3DRTYPE_VOLUMETEXTURE
                                               : D3DRTYPE_TEXTURE;
  info->ImageFileFormat = D3DXIMAGE_FILEFORMAT(uint32_t(file.type));
}

DWORD ImageFilterOrDefault(DWORD filter) {
  // Only D3DX_DEFAULT is replaced; other values, 0 included, pass through unchanged.
  return filter == D3DX_DEFAULT ? d3dx8pure::kFilterTriangle | d3dx8pure::kFilterDither : filter;
}

DWORD MipFilterOrDefault(DWORD filter) { return filter == D3DX_DEFAULT ? d3dx8pure::kFilterBox : filter; }

}  // namespace d3dx8glue
