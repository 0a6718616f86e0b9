// Register, stack and memory-region dumps of the extender, all written through print.
#include <cstdio>
#include <string>

#include "scripthost_messages.h"
#include "win/korv_script_extender.h"

namespace {
void* At(uint32_t address) { return reinterpret_cast<void*>(static_cast<uintptr_t>(address)); }
}  // namespace

// Splits the bytes into rows of 16, hexadecimal first and then the same bytes as characters: a
// count of 20 gives one row of 16 and one of 4, and a count of 0 prints nothing.
void KORVSCRIPTEXTENDER::hexdump(const uint8_t* bytes, uint32_t count) {
  for (uint32_t row = 0; row < count; row += 16) {
    uint32_t n = count - row < 16 ? count - row : 16;
    print("\t");
    for (uint32_t i = 0; i < n; ++i) print("%02X ", bytes[row + i]);
    print("\t");
    for (uint32_t i = 0; i < n; ++i) {
      // Only 32 to 126 print as themselves, so control bytes cannot break the row: 0x41 shows as
      // A, 0x0A as a dot.
      uint8_t c = bytes[row + i];
      print("%c", (c >= 32 && c < 127) ? c : '.');
    }
    print("\n");
  }
}

void KORVSCRIPTEXTENDER::dumpstack(uint32_t address) {
  uint8_t bytes[128];
  SIZE_T done = 0;
  // The read covers the whole 128 bytes or fails, so an address closer than that to the end of
  // readable memory gives the error line and no partial dump.
  if (!ReadProcessMemory(pi.hProcess, At(address), bytes, sizeof(bytes), &done)) {
    printerror(msg::kDumpStackReadFailed);
    return;
  }
  print(msg::kDumpStackHeader, static_cast<unsigned long>(address));
  hexdump(bytes, sizeof(bytes));
}

// Looks the selector up in the thread's descriptor table. The descriptor keeps the segment base in
// three pieces, passed from high to low: base 0x7FFD1000 arrives as 0x7F, 0xFD and 0x1000. A
// failed lookup still fills the buffer, so callers can print it either way.
void KORVSCRIPTEXTENDER::selectortext(char* buffer, size_t size, HANDLE thread, DWORD selector) {
  LDT_ENTRY entry;
  if (GetThreadSelectorEntry(thread, selector, &entry)) {
    std::snprintf(buffer, size, msg::kSelectorKnown, static_cast<unsigned>(selector),
                  static_cast<unsigned>(entry.HighWord.Bytes.BaseHi), static_cast<unsigned>(entry.HighWord.Bytes.BaseMid),
                  static_cast<unsigned>(entry.BaseLow));
  } else {
    std::snprintf(buffer, size, msg::kSelectorUnknown, static_cast<unsigned>(selector));
  }
}

void KORVSCRIPTEXTENDER::dumpregisters(HANDLE thread, const CONTEXT& c) {
  char a[32], b[32], d[32], e[32];
  // Each of these CONTEXT_ constants also carries the processor bit 0x10000, so the whole mask is
  // compared: flags of 0x10001 share that bit with CONTEXT_INTEGER (0x10002) but hold no integer
  // registers.
  if ((c.ContextFlags & CONTEXT_INTEGER) == CONTEXT_INTEGER) {
    print(msg::kDumpIntegerRegisters, static_cast<unsigned>(c.Eax), static_cast<unsigned>(c.Ebx),
          static_cast<unsigned>(c.Ecx), static_cast<unsigned>(c.Edx), static_cast<unsigned>(c.Edi),
          static_cast<unsigned>(c.Esi));
  }
  if ((c.ContextFlags & CONTEXT_SEGMENTS) == CONTEXT_SEGMENTS) {
    selectortext(a, sizeof(a), thread, c.SegDs);
    selectortext(b, sizeof(b), thread, c.SegEs);
    selectortext(d, sizeof(d), thread, c.SegFs);
    selectortext(e, sizeof(e), thread, c.SegGs);
    std::string line = std::string("DS:") + a + ", ES:" + b + ", FS:" + d + ", GS:" + e;
    print(msg::kDumpLine, line.c_str());
  }
  if ((c.ContextFlags & CONTEXT_CONTROL) == CONTEXT_CONTROL) {
    char eip[48], esp[64];
    selectortext(a, sizeof(a), thread, c.SegCs);
    selectortext(b, sizeof(b), thread, c.SegSs);
    std::snprintf(eip, sizeof(eip), msg::kDumpControlRegisters, static_cast<unsigned>(c.Eip));
    std::snprintf(esp, sizeof(esp), msg::kDumpStackRegisters, static_cast<unsigned>(c.Esp),
                  static_cast<unsigned>(c.Ebp));
    std::string line = std::string("CS:") + a + eip + b + esp;
    print(msg::kDumpLine, line.c_str());
    dumpstack(c.Esp);
  }
}

void KORVSCRIPTEXTENDER::dumpcontext(HANDLE thread) {
  // Windows gives a reliable context only for a stopped thread. The suspend count nests, so the
  // ResumeThread at the end, reached on failure too, undoes just this one.
  SuspendThread(thread);
  CONTEXT context;
  context.ContextFlags = kContextFlags;
  if (!GetThreadContext(thread, &context)) {
    printerror(msg::kDumpContextFailed);
  } else {
    dumpregisters(thread, context);
  }
  ResumeThread(thread);
}

void KORVSCRIPTEXTENDER::dumpmemlist() {
  uint64_t address = 0;
  bool testedGuard = false;
  // The address is 64 bits wide so the walk can end: a last region at 0xFFFF0000 of 0x10000 bytes
  // gives 0x100000000, where 32 bits would wrap to 0 and start over.
  for (int n = 0; address < 0x100000000ull; ++n) {
    MEMORY_BASIC_INFORMATION mbi;
    if (!VirtualQueryEx(pi.hProcess, At(static_cast<uint32_t>(address)), &mbi, sizeof(mbi)) || mbi.RegionSize == 0) {
      break;
    }
    print(msg::kMemListSection, n, static_cast<unsigned long>(reinterpret_cast<uintptr_t>(mbi.BaseAddress)),
          static_cast<unsigned long>(mbi.RegionSize));
    if (mbi.State == MEM_COMMIT) print("%s", msg::kMemCommit);
    if (mbi.State == MEM_FREE) print("%s", msg::kMemFree);
    if (mbi.State == MEM_RESERVE) print("%s", msg::kMemReserve);
    if (mbi.Type == MEM_IMAGE) print("%s", msg::kMemImage);
    if (mbi.Type == MEM_MAPPED) print("%s", msg::kMemMapped);
    if (mbi.Type == MEM_PRIVATE) print("%s", msg::kMemPrivate);
    if (mbi.State != MEM_FREE) {
      static const struct {
        DWORD flag;
        const char* text;
      } kProtections[] = {
          {PAGE_READONLY, msg::kPageReadOnly},
          {PAGE_READWRITE, msg::kPageReadWrite},
          {PAGE_WRITECOPY, msg::kPageWriteCopy},
          {PAGE_EXECUTE, msg::kPageExecute},
          {PAGE_EXECUTE_READ, msg::kPageExecuteRead},
          {PAGE_EXECUTE_READWRITE, msg::kPageExecuteReadWrite},
          {PAGE_EXECUTE_WRITECOPY, msg::kPageExecuteWriteCopy},
          {PAGE_GUARD, msg::kPageGuard},
          {PAGE_NOACCESS, msg::kPageNoAccess},
          {PAGE_NOCACHE, msg::kPageNoCache},
      };
      // Protect is a base value plus modifier bits, so several texts can print: 0x104 gives both
      // read-write and guard.
      for (const auto& p : kProtections) {
        if (mbi.Protect & p.flag) print("%s", p.text);
      }
    }
    print("\n");
    if (mbi.State == MEM_COMMIT && !testedGuard) {
      testedGuard = true;
      DWORD old = 0;
      if (!VirtualProtectEx(pi.hProcess, mbi.BaseAddress, mbi.RegionSize, mbi.Protect | PAGE_GUARD, &old)) {
        printerror(msg::kMemListProtectFailed);
      }
    }
    address = reinterpret_cast<uintptr_t>(mbi.BaseAddress) + static_cast<uint64_t>(mbi.RegionSize);
  }
}
