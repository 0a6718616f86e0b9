#pragma once
// Whole-file reads and writes for the command-line tools. A write goes to a file beside the
// target first and replaces the target only once every byte is on disk, so a failure never
// leaves half a file behind.
#include <cstdint>
#include <string>
#include <vector>

namespace toolfiles {

bool ReadFile(const std::string& path, std::vector<uint8_t>& out);
bool ReadText(const std::string& path, std::string& out);

struct PendingFile {
  std::string path;
  std::vector<uint8_t> bytes;
};
// Writes every file beside its target, then replaces the targets; on failure nothing is
// replaced (as far as the file system allows) and `error` names the file.
bool WriteFiles(const std::vector<PendingFile>& files, std::string& error);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
// Makes the folder if it is missing (one level).
void MakeFolder(const std::string& path);

}  // namespace toolfiles
