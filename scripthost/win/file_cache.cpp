/*
 * Opens the files and pipes that scripts name and hands out their handles. GetHandle sends the
 * proxy link's name to ProxyLink, answers other names from entries_, and calls OpenScriptFile for
 * a new name or one that failed before; the destructor closes what entries_ holds.
 */
#include "win/file_cache.h"

#include "vm/functions/file_names.h"
#include "win/proxy_link.h"

HANDLE OpenScriptFile(const std::string& name, uint32_t position) {
  const std::string path = script_files::PathOf(name);
  if (path.empty()) return INVALID_HANDLE_VALUE;
  const bool pipe = script_files::IsPipeName(name);
  if (!pipe) {
    CreateDirectoryA(script_files::kFolderParent, nullptr);
    CreateDirectoryA(script_files::kFolder, nullptr);
  }
  // A pipe must already exist, since its server creates it, while a missing file is created empty;
  // an existing file keeps its contents.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         pipe ? OPEN_EXISTING : OPEN_ALWAYS, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h != INVALID_HANDLE_VALUE && position) SetFilePointer(h, static_cast<LONG>(position), nullptr, FILE_BEGIN);
  return h;
}

FILECACHE::~FILECACHE() {
  for (auto& entry : entries_) {
    if (entry.second.handle != INVALID_HANDLE_VALUE) CloseHandle(entry.second.handle);
  }
}

HANDLE FILECACHE::GetHandle(const std::string& name) {
  if (name == script_files::kProxyLinkName) return ProxyLink();
  auto found = entries_.find(name);
  if (found == entries_.end()) {
    found = entries_.emplace(name, Entry{OpenScriptFile(name, 0), 0}).first;
  } else if (found->second.handle == INVALID_HANDLE_VALUE) {
    found->second.handle = OpenScriptFile(name, found->second.start);
  }
  return found->second.handle;
}
