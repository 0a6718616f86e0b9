/*
 * Reads whole files and writes sets of files in two passes. Every file is first written under a
 * temporary name and only then are they moved over their targets, so a failed write leaves all
 * targets as they were.
 */
#include "tool_files.h"

#include <cstdio>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace toolfiles {
namespace {

std::string Beside(const std::string& path) { return path + ".writing"; }

bool Replace(const std::string& from, const std::string& to) {
#ifdef _WIN32
  // A plain rename on Windows fails when the target exists.
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  // The file is closed even after a failed write, and a failed close counts as failure too.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

bool ReadFile(const std::string& path, std::vector<uint8_t>& out) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // From here on a failure leaves partial data in out.
  out.clear();
  uint8_t chunk[65536];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof(chunk), f)) > 0) out.insert(out.end(), chunk, chunk + got);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool ReadText(const std::string& path, std::string& out) {
  std::vector<uint8_t> bytes;
  if (!ReadFile(path, bytes)) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

bool WriteFiles(const std::vector<PendingFile>& files, std::string& error) {
  for (size_t i = 0; i < files.size(); ++i) {
    if (!WriteAll(Beside(files[i].path), files[i].bytes)) {
      error = files[i].path + ": cannot be written";
      // Includes file i, which may be half written.
      for (size_t j = 0; j <= i; ++j) std::remove(Beside(files[j].path).c_str());
      return false;
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (!Replace(Beside(files[i].path), files[i].path)) {
      error = files[i].path + ": cannot be replaced";
      // Files before i are already replaced and stay so: if the second of three fails, the first
      // is new and the others are old.
      for (size_t j = i; j < files.size(); ++j) std::remove(Beside(files[j].path).c_str());
      return false;
    }
  }
  return true;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error) {
  return WriteFiles({{path, bytes}}, error);
}

void MakeFolder(const std::string& path) {
#ifdef _WIN32
  CreateDirectoryA(path.c_str(), nullptr);
#else
  mkdir(path.c_str(), 0777);
#endif
}

}  // namespace toolfiles
