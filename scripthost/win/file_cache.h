#pragma once
// The handles of the files and pipes scripts have named, by the exact name given. A name
// stays open with its file pointer from its first use to the end of the program; a name
// that could not be opened is tried again at its next use.
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>

class FILECACHE {
 public:
  FILECACHE() = default;
  FILECACHE(const FILECACHE&) = delete;
  FILECACHE& operator=(const FILECACHE&) = delete;
  ~FILECACHE();
  // The handle for a script's name; INVALID_HANDLE_VALUE for an invalid name or a file
  // that cannot be opened. "|Vyrpipe" gives the proxy link and is not cached.
  HANDLE GetHandle(const std::string& name);

 private:
  struct Entry {
    HANDLE handle;
    uint32_t start;
  };
  std::map<std::string, Entry> entries_;
};

// Opens a script's file (creating the folder and the file as needed) or pipe.
HANDLE OpenScriptFile(const std::string& name, uint32_t position);
