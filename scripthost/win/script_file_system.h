#pragma once
// The scripts' file operations on Windows: files under "Data Files\Skrel", pipes, and the
// link to the graphics proxy, all through one cache of handles.
#include "vm/functions/script_files.h"
#include "win/file_cache.h"

class WINFILESYS : public FILESYS {
 public:
  uint32_t Read(const char* name, void* buffer, uint32_t length) override;
  int32_t ReadLine(const char* name, char* buffer, int32_t limit) override;
  uint32_t Write(const char* name, const void* buffer, uint32_t length) override;
  bool Seek(const char* name, uint32_t position) override;

 private:
  FILECACHE cache_;
};

// The program's one instance, closed at its end.
WINFILESYS& WindowsScriptFiles();
