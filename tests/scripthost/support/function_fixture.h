#pragma once
// A machine over fake game memory with in-memory script files and a scripted keyboard, for
// the tests of the extension functions. Code runs from the script region until its first
// zero opcode, so literal texts can follow it.
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "fake_game_memory.h"
#include "script_assembler.h"
#include "vm/functions/file_names.h"
#include "vm/functions/keyboard.h"
#include "vm/functions/script_files.h"
#include "vm/text_values.h"

class MemoryFiles : public FILESYS {
 public:
  struct File {
    std::string bytes;
    size_t position = 0;
  };
  std::map<std::string, File> files;

  uint32_t Read(const char* name, void* buffer, uint32_t length) override {
    File* f = Find(name);
    if (!f) return 0;
    size_t n = f->position < f->bytes.size() ? f->bytes.size() - f->position : 0;
    if (n > length) n = length;
    if (n) std::memcpy(buffer, f->bytes.data() + f->position, n);
    f->position += n;
    return static_cast<uint32_t>(n);
  }
  int32_t ReadLine(const char* name, char* buffer, int32_t limit) override {
    File* f = Find(name);
    if (!f) return -1;
    struct Source : BYTESOURCE {
      File* f;
      bool Next(char& c) override {
        if (f->position >= f->bytes.size()) return false;
        c = f->bytes[f->position++];
        return true;
      }
    } source;
    source.f = f;
    return ReadLineFrom(source, buffer, limit);
  }
  uint32_t Write(const char* name, const void* buffer, uint32_t length) override {
    File* f = Find(name);
    if (!f) return 0;
    f->bytes.resize(f->position);
    f->bytes.append(static_cast<const char*>(buffer), length);
    f->position += length;
    return length;
  }
  bool Seek(const char* name, uint32_t position) override {
    File* f = Find(name);
    if (!f) return false;
    f->position = position;
    return true;
  }

 private:
  File* Find(const char* name) { return script_files::IsValidName(name) ? &files[name] : nullptr; }
};

// Keys are down or up; a press is remembered until the key's next query, as the system
// does. Each Wait runs the next scripted step.
class ScriptedKeyboard : public KEYBOARD {
 public:
  struct Key {
    bool down = false, pressed = false;
  };
  Key keys[256];
  std::map<char, int16_t> layout;  // character -> key | modifiers << 8
  std::deque<std::function<void()>> steps;
  int queries = 0, waits = 0;

  ScriptedKeyboard() {
    for (char c = 'a'; c <= 'z'; ++c) layout[c] = static_cast<int16_t>(c - 'a' + 'A');
    for (char c = 'A'; c <= 'Z'; ++c) layout[c] = static_cast<int16_t>(c | 0x100);
    for (char c = '0'; c <= '9'; ++c) layout[c] = c;
    layout[' '] = 0x20;
    layout['!'] = 0x131;
    layout['@'] = 0x632;  // control and alt with 2: not for the editor
    layout['|'] = 0x6E2;  // a key that types only with AltGr
  }
  uint16_t KeyState(int key) override {
    ++queries;
    if (key < 0 || key > 255) return 0;
    uint16_t state = static_cast<uint16_t>((keys[key].down ? 0x8000 : 0) | (keys[key].pressed ? 1 : 0));
    keys[key].pressed = false;
    return state;
  }
  int16_t KeyFor(char c) override {
    auto found = layout.find(c);
    return found == layout.end() ? -1 : found->second;
  }
  void Wait() override {
    ++waits;
    if (steps.empty()) {
      Press(0x0D);  // nothing more scripted: finish the line rather than wait forever
      return;
    }
    auto step = steps.front();
    steps.pop_front();
    step();
  }
  void Press(int key) { keys[key].down = keys[key].pressed = true; }
  void Release(int key) { keys[key].down = false; }
  // Down and up again before the next poll comes: a press without a held key.
  void Tap(int key) { keys[key].pressed = true; }
};

struct FunctionFixture : MachineFixture {
  MemoryFiles files;
  ScriptedKeyboard keyboard;
  FunctionFixture() {
    SetScriptFiles(&files);
    SetKeyboard(&keyboard);
  }
  ~FunctionFixture() {
    SetScriptFiles(nullptr);
    SetKeyboard(nullptr);
  }
  // Runs source (with the stack as it is) up to its first zero opcode.
  void Exec(const std::string& source) {
    LoadCode(scriptasm::Bytes(source + "\n.u16 0\n"));
    for (int i = 0; i < 10000; ++i) {
      uint16_t op = 0;
      uint32_t ip = Ip();
      if (!machine.GetInstruction(ip, op) || op == 0) return;
      machine.Step(false);
      if (Ip() == ip) return;
    }
  }
  uint32_t Text(const std::string& text) { return InternedTexts().Intern(text); }
  std::string TextOf(uint32_t value) {
    const char* t = machine.GetString(value);
    return t ? t : "<none>";
  }
};
