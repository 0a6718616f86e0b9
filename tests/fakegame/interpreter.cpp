// The script runner of the game test double (see interpreter.h for its opcodes).
#include "interpreter.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game_memory.h"
#include "message_box.h"
#include "scenario.h"

namespace fakegame {
namespace {

constexpr uint16_t kEnd = 0x0001, kIf = 0x0010, kEndIf = 0x0011, kSetLong = 0x0012;
constexpr uint32_t kBuiltins = 4;
constexpr int kVariables = 8;

struct GameScript {
  uint8_t object[92] = {};  // the script record: +60 data size, +88 data address
  uint32_t block[3] = {};   // variables block: shorts, longs, floats
  int16_t shorts[kVariables] = {};
  int32_t longs[kVariables] = {};
  float floats[kVariables] = {};
  std::vector<uint8_t> data;
  // A placed object carrying this script: the first attachment node lies at +68.
  uint8_t reference[96] = {};
  uint8_t attachment[28] = {};
};

std::map<std::string, std::unique_ptr<GameScript>> scripts;
bool benchmarking = false;

uint32_t Addr(const void* p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
void PutWord(uint8_t* at, uint32_t v) { std::memcpy(at, &v, 4); }

uint16_t Opcode(const GameScript& s, uint32_t pos) {
  return pos + 2 <= s.data.size() ? static_cast<uint16_t>(s.data[pos] | (s.data[pos + 1] << 8)) : 0;
}

uint32_t OperandBytes(uint16_t op) { return op == kIf ? 1 : op == kSetLong ? 5 : 0; }

uint32_t CallAt(uint32_t pad) {
  PadCall c{0, 0, 0, 0, 0, pad};
  CallPad(c);
  return c.eax;
}

// Skips a block whose condition was false, by the decoder: each opcode goes through the
// decoder's landing pad, which may move the position past code the runner does not know.
uint32_t SkipBlock(GameScript& s, uint32_t pos) {
  CallAt(kFixupScriptPad);
  int depth = 1;
  while (pos + 2 <= s.data.size()) {
    uint16_t op = Opcode(s, pos);
    PadCall c{op, Addr(s.object), 0, pos, pos, kDecodePad};
    CallPad(c);
    Log("decode at=%u op=0x%04x next=%u", pos, c.eax & 0xFFFF, c.slot);
    op = static_cast<uint16_t>(c.eax);
    pos = c.slot;
    if (op == 0) break;
    pos += 2 + OperandBytes(op);
    if (op == kIf) ++depth;
    if (op == kEndIf && --depth == 0) break;
  }
  CallAt(kRunScriptPad);
  return pos;
}

// Returns true when the script reached its end, false when it took an error path. A
// position that the hooks hand back outside the script's data is an error too: the game
// must never be sent past its script. frame, when set, replaces the function runner's
// frame pointer (EBP), so a scenario can hand the hook an unreadable one.
bool Run(GameScript& s, const std::string& name, bool quiet, uint32_t frameOverride = 0) {
  GameAt<uint32_t>(kRunningVariables) = Addr(s.block);
  CallAt(kRunScriptPad);
  uint32_t frame[0x50 / 4] = {};
  frame[0x48 / 4] = Addr(s.object);
  const uint32_t ebp = frameOverride ? frameOverride : Addr(frame);
  const uint32_t size = static_cast<uint32_t>(s.data.size());
  uint32_t pos = 0;
  bool ok = true;
  while (pos != size) {
    if (pos > size || size - pos < 2) {
      Log("error position %u", pos);
      ok = false;
      break;
    }
    uint16_t op = Opcode(s, pos);
    pos += 2;
    if (op == kEnd) break;
    if (pos + OperandBytes(op) > size) {
      Log("error position %u", pos);
      ok = false;
      break;
    }
    if (op == kIf) {
      uint8_t index = s.data[pos];
      pos += 1;
      if (s.longs[index % kVariables] == 0) pos = SkipBlock(s, pos);
    } else if (op == kEndIf) {
    } else if (op == kMessageBoxOpcode) {
      pos = RunMessageBox(s.data, pos);
    } else if (op == kSetLong) {
      std::memcpy(&s.longs[s.data[pos] % kVariables], &s.data[pos + 1], 4);
      pos += 5;
    } else {
      uint32_t index = static_cast<uint16_t>(op - 0x1000);
      if (index < kBuiltins) {
        if (!quiet) Log("builtin %u", index);
        continue;
      }
      PadCall c{0, 0, index, ebp, pos, kRunFuncPad};
      CallPad(c);
      if (c.eax != 0) {
        if (!quiet) Log("error function %u at %u", index, pos - 2);
        ok = false;
        break;
      }
      pos = c.slot;
    }
  }
  if (!quiet) {
    Log("ran %s %s", name.c_str(), ok ? "end" : "error");
    std::string vars = "locals " + name + " s=";
    char t[32];
    for (int i = 0; i < 4; ++i) std::snprintf(t, sizeof(t), i ? ",%d" : "%d", s.shorts[i]), vars += t;
    vars += " l=";
    for (int i = 0; i < 4; ++i) std::snprintf(t, sizeof(t), i ? ",%ld" : "%ld", static_cast<long>(s.longs[i])), vars += t;
    vars += " f=";
    for (int i = 0; i < 4; ++i) std::snprintf(t, sizeof(t), i ? ",%g" : "%g", s.floats[i]), vars += t;
    Log("%s", vars.c_str());
  }
  return ok;
}

GameScript* Find(const std::string& name) {
  auto it = scripts.find(name);
  if (it == scripts.end()) {
    Log("no-script %s", name.c_str());
    return nullptr;
  }
  return it->second.get();
}

void ScriptCommand(const Args& a) {
  auto s = std::make_unique<GameScript>();
  std::string hex = a.S(2);
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    s->data.push_back(static_cast<uint8_t>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
  }
  PutWord(s->object + 60, static_cast<uint32_t>(s->data.size()));
  PutWord(s->object + 88, Addr(s->data.data()));
  s->block[0] = Addr(s->shorts);
  s->block[1] = Addr(s->longs);
  s->block[2] = Addr(s->floats);
  PutWord(s->reference + 68, 6);  // the script attachment is the first node
  PutWord(s->reference + 72, 0);
  PutWord(s->reference + 76, Addr(s->attachment));
  PutWord(s->attachment + 24, Addr(s->block));
  scripts[a.S(1)] = std::move(s);
}
FAKEGAME_COMMAND("script", ScriptCommand);

void RunScriptCommand(const Args& a) {
  GameScript* s = Find(a.S(1));
  const uint32_t times = a.size() > 2 && a[2].find('=') == std::string::npos ? a.U(2, 1) : 1;
  // frame=unreadable: an address no process can read. Wine lets a process read pages that
  // a program reserved or made inaccessible, so this probes for address space that is
  // really not there.
  uint32_t frame = a.Key("frame", 0);
  if (a.S(a.size() - 1) == "frame=unreadable") {
    uint8_t probe[4];
    SIZE_T n = 0;
    for (uint32_t at = 0x20000000; at < 0x7F000000 && !frame; at += 0x10000) {
      if (!ReadProcessMemory(GetCurrentProcess(), reinterpret_cast<void*>(static_cast<uintptr_t>(at)), probe,
                             sizeof(probe), &n)) {
        frame = at;
      }
    }
  }
  for (uint32_t i = 0; s && i < times; ++i) Run(*s, a.S(1), false, frame);
}
FAKEGAME_COMMAND("runscript", RunScriptCommand);

void ReferenceCommand(const Args& a) {
  GameScript* s = Find(a.S(1));
  if (s) GameAt<uint32_t>(kCurrentReference) = Addr(s->reference);
}
FAKEGAME_COMMAND("reference", ReferenceCommand);

void NoReferenceCommand(const Args&) { GameAt<uint32_t>(kCurrentReference) = 0; }
FAKEGAME_COMMAND("noreference", NoReferenceCommand);

void WaitDebuggerCommand(const Args& a) {
  const uint32_t address = a.U(2, kRunScriptPad);
  DWORD end = GetTickCount() + a.U(1, 10000);
  while (!(IsDebuggerPresent() && GameAt<volatile uint8_t>(address) == 0xCC)) {
    if (static_cast<int>(end - GetTickCount()) <= 0) {
      Log("debugger timeout");
      return;
    }
    PumpMessages();
    Sleep(5);
  }
  Log("debugger attached");
}
FAKEGAME_COMMAND("waitdebugger", WaitDebuggerCommand);

double Microseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return (to.QuadPart - from.QuadPart) * 1e6 / static_cast<double>(f.QuadPart);
}

void BenchPadCommand(const Args& a) {
  uint32_t n = a.U(1, 1000);
  LARGE_INTEGER t0, t1;
  QueryPerformanceCounter(&t0);
  for (uint32_t i = 0; i < n; ++i) CallAt(kBenchPad);
  QueryPerformanceCounter(&t1);
  Log("benchpad %u %.0f", n, Microseconds(t0, t1));
}
FAKEGAME_COMMAND("benchpad", BenchPadCommand);

void BenchScriptCommand(const Args& a) {
  GameScript* s = Find(a.S(1));
  if (!s) return;
  uint32_t n = a.U(2, 1);
  LARGE_INTEGER t0, t1;
  benchmarking = true;
  QueryPerformanceCounter(&t0);
  bool ok = true;
  for (uint32_t i = 0; i < n; ++i) ok &= Run(*s, a.S(1), true);
  QueryPerformanceCounter(&t1);
  benchmarking = false;
  Log("benchscript %u %.0f %s", n, Microseconds(t0, t1), ok ? "end" : "error");
}
FAKEGAME_COMMAND("benchscript", BenchScriptCommand);

}  // namespace

bool Benchmarking() { return benchmarking; }

}  // namespace fakegame
