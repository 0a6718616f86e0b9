#pragma once
// The file operations the scripts' file functions use, by the name a script gives. The
// program installs the Windows implementation (files under the game folder, pipes, the
// link to the graphics proxy); tests install their own.
#include <cstdint>

class FILESYS {
 public:
  virtual ~FILESYS() = default;
  // Bytes read; 0 when the name has no handle or nothing is waiting on the proxy link.
  virtual uint32_t Read(const char* name, void* buffer, uint32_t length) = 0;
  // A negative limit reads a line of at most -limit bytes, a positive one a zero-terminated
  // text of at most limit bytes. The buffer always ends up terminated; returns the bytes
  // used including the zero, or -1 when the name has no handle.
  virtual int32_t ReadLine(const char* name, char* buffer, int32_t limit) = 0;
  // Bytes written; the file ends after them.
  virtual uint32_t Write(const char* name, const void* buffer, uint32_t length) = 0;
  virtual bool Seek(const char* name, uint32_t position) = 0;
};

// The installed file operations, or null.
FILESYS* ScriptFiles();
void SetScriptFiles(FILESYS* files);

// The byte rule of ReadLine over any byte source.
class BYTESOURCE {
 public:
  virtual ~BYTESOURCE() = default;
  virtual bool Next(char& c) = 0;
};
int32_t ReadLineFrom(BYTESOURCE& source, char* buffer, int32_t limit);
