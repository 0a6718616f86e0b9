#pragma once
// Interned texts. A text value of the machine is 0 (no text), 1..32766 (a literal in the
// script region) or a handle issued here. Handles are 0x8000 + the index of the text in
// storage that only grows, so a handle stays valid for the program's life and a value that
// was never issued is recognised instead of being followed. A few fixed handles at the top
// of the range name buffers that change in place (the text editors' lines).
#include <cstdint>
#include <deque>
#include <map>
#include <string>

inline constexpr uint32_t kLastLiteralTextValue = 32766;

class TEXTTABLE {
 public:
  static constexpr uint32_t kFirstHandle = 0x8000;
  static constexpr uint32_t kFirstAttachedHandle = 0x7FFFFF00;
  uint32_t Intern(const std::string& text);
  // handle (from kFirstAttachedHandle up) reads the zero-terminated buffer as it is then;
  // null detaches it.
  void Attach(uint32_t handle, const char* buffer);
  // The text of an issued handle, or null.
  const char* Text(uint32_t handle) const;
  // Forgets which handle each text has; the texts stay readable.
  void Forget() { lookup_.clear(); }
  void Release();

 private:
  std::deque<std::string> storage_;
  std::map<std::string, uint32_t> lookup_;
  std::map<uint32_t, const char*> attached_;
};

// The process-wide table.
TEXTTABLE& InternedTexts();
