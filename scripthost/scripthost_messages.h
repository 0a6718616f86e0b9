/*
 * Holds the script extender's wording as compile-time pointers to string literals, from the start
 * banner through debugger and memory reports to hook failures. The literals live as long as the
 * program, and inline makes each constant one object shared by every source file that includes it.
 * Some texts are whole lines, others are fragments without a newline that can be joined, so
 * changing a space or newline can alter a line built from several. Nothing here ties a format to
 * its arguments: the caller must pass the number, order and types its conversions name.
 */
#pragma once
// Every text the script extender writes, in one place so tests compare against them.
// Most are printf formats; the system's error text fills the %s of the failure messages.

namespace msg {

// Program entry and log
inline constexpr const char* kLogFileName = "SkrelExtender.log";
inline constexpr const char* kBannerFirstLine = "Duskvale Script Extender v 0.9.2 (Vyr edition)";
// The first line repeats kBannerFirstLine and the last names the file in kLogFileName, both as
// separate literals, so a new version or log name has to be changed in both places.
inline constexpr const char* kBanner =
    "Duskvale Script Extender v 0.9.2 (Vyr edition)\n"
    "Runs the extended script opcodes of Duskvale's compiled scripts.\n"
    "\n"
    "Start it in the game folder while the game is running; it ends with the game.\n"
    "All messages go to SkrelExtender.log in this folder.\n";
// %d is signed, so a system status such as 0xC0000005 prints as -1073741819.
inline constexpr const char* kExitedWithError = "Exited with error code: %d\n";
inline constexpr const char* kFinishedOk = "Finished Ok\n";
inline constexpr const char* kLogCannotOpen = "LOG: cannot open log file %s: %s\n";
// Here (null) is plain text, not a conversion; the message takes no arguments.
inline constexpr const char* kLogNullFormat = "LOG::log(null)\n";
inline constexpr const char* kLogInvalidHandle = "log failed: invalid file handle\n";
// Takes two int values; a size_t or other wider count has to be cast first.
inline constexpr const char* kLogShortWrite = "log error: %d != %d\n";
inline constexpr const char* kGameWindowName = "Duskvale";
// Has no newline, unlike kFoundGame, so whatever is written next continues the same line unless
// the caller ends it.
inline constexpr const char* kFailedToFindGame = "Failed to find duskvale process";
inline constexpr const char* kFoundGame = "\n\nFound Duskvale Process.\n";

// Debugger
inline constexpr const char* kOpenProcessFailed = "debug(procID): OpenProcess failed: %s\n";
inline constexpr const char* kDebugActiveProcessFailed = "debug(procID): DebugActiveProcess failed: %s\n";
inline constexpr const char* kCreateProcessFailed = "debug: CreateProcess failed: %s\n";
inline constexpr const char* kException = "Exception!\n";
// Windows by default ends a debugged process together with its debugger. After this failure the
// game cannot be assumed to outlive the extender.
inline constexpr const char* kKillOnExitFailed = "debug(procID): DebugSetProcessKillOnExit failed: %s\n";
inline constexpr const char* kDetachFailed = "detach: DebugActiveProcessStop failed: %s\n";
inline constexpr const char* kDetached = "Detached from Duskvale Process; it runs on without extensions.\n";
inline constexpr const char* kSetBpReadFailed = "setbreakpoint: ReadProcessMemory failed: %s\n";
inline constexpr const char* kSetBpWriteFailed = "setbreakpoint: WriteProcessMemory failed: %s\n";
// Flushing is reported apart from writing because it is a separate step: the changed code bytes
// can already be in the game's memory when this one fails.
inline constexpr const char* kSetBpFlushFailed = "\tsetbreakpoint: FlushInstructionCache failed: %s\n";
inline constexpr const char* kClearBpWriteFailed = "\tclearbreakpoint: WriteProcessMemory failed: %s\n";
inline constexpr const char* kClearBpFlushFailed = "\tclearbreakpoint: FlushInstructionCache failed: %s\n";
inline constexpr const char* kRunBpWriteFailed = "\trunbreakpoint: WriteProcessMemory failed: %s\n";
inline constexpr const char* kRunBpFlushFailed = "\trunbreakpoint: FlushInstructionCache failed: %s\n";
// %8lx pads with spaces, not zeros: thread 0x1a4 prints as five spaces and 1a4. Formats with
// %08lx, such as kDumpStackHeader, fill with zeros instead.
inline constexpr const char* kSingleStepUnknownThread = "DoSingleStep: ThreadId Unknown %8lx\n";
inline constexpr const char* kBreakpointUnknownThread = "DoBreakpoint: ThreadId Unknown %8lx\n";
inline constexpr const char* kBreakpointWriteFailed = "DoBreakpoint: WriteProcessMemory failed: %s\n";
inline constexpr const char* kBreakpointFlushFailed = "\tDoBreakpoint: FlushInstructionCache failed: %s\n";
inline constexpr const char* kBreakpointGetContextFailed = "DoBreakpoint: GetThreadContext failed: %s\n";
inline constexpr const char* kBreakpointSetContextFailed = "DoBreakpoint: SetThreadContext failed: %s\n";
// Differs from kBreakpointSetContextFailed only by the leading tab, which is all that tells the
// two apart in the log.
inline constexpr const char* kHookSetContextFailed = "\tDoBreakpoint: SetThreadContext failed: %s\n";
inline constexpr const char* kSetStepGetFailed = "\tsetsinglestep: GetThreadContext failed: %s\n";
inline constexpr const char* kSetStepSetFailed = "\tsetsinglestep: SetThreadContext failed: %s\n";
inline constexpr const char* kClearStepGetFailed = "\tclearsinglestep: GetThreadContext failed: %s\n";
inline constexpr const char* kClearStepSetFailed = "\tclearsinglestep: SetThreadContext failed: %s\n";
// The 1 here and the 2 in the next text are fixed words that tell two VirtualProtectEx calls
// apart; the only argument is the error text.
inline constexpr const char* kPageGuard1Failed = "setpageguard: VirtualProtectEx 1 failed: %s\n";
inline constexpr const char* kPageGuard2Failed = "setpageguard: VirtualProtectEx 2 failed: %s\n";
inline constexpr const char* kPageGuardCaught = "PageGuard caught at %lx\n";

// Diagnostics
inline constexpr const char* kDumpStackReadFailed = "\tdumpstack: ReadProcessMemory failed: %s\n";
inline constexpr const char* kDumpStackHeader = "\tStack Dump from %08lx\n";
inline constexpr const char* kDumpContextFailed = "\tdumpcontext: GetThreadContext failed: %s\n";
// The order is EAX, EBX, ECX, EDX, then EDI before ESI. Arguments passed in another order would
// still print, but under the wrong names.
inline constexpr const char* kDumpIntegerRegisters = "\tEAX:%08X, EBX:%08X, ECX:%08X, EDX:%08X, EDI:%08X, ESI:%08X\n";
// Passing finished text through %s keeps a percent sign inside it from being read as a conversion.
inline constexpr const char* kDumpLine = "\t%s\n";
// Two, two and four digits join into one eight-digit group after the colon: 0x23, 0x00, 0xCF,
// 0xFFFF prints 00000023:00CFFFFF. The eight X marks of kSelectorUnknown keep the same width, so
// columns stay aligned.
inline constexpr const char* kSelectorKnown = "%08X:%02X%02X%04X";
inline constexpr const char* kSelectorUnknown = "%08X:XXXXXXXX";
// Starts with a comma and ends at SS: because it is the middle of a line: a selector text fits
// after it, and kDumpStackRegisters starts with the next comma.
inline constexpr const char* kDumpControlRegisters = ", EIP:%08X, SS:";
inline constexpr const char* kDumpStackRegisters = ", ESP:%08X, EBP:%08X";
// Leaves the line open after the colon for the state, type and protection words. Section 7 at
// 0x400000 with size 0x1000 prints the number in three columns and the size in eight, both padded
// with spaces.
inline constexpr const char* kMemListSection = "\tSection %3d, %08lx %8lx: ";
// The MEM_ words are padded to twelve characters each, so what follows them lines up; a new one
// needs the same width.
inline constexpr const char* kMemCommit = "MEM_COMMIT  ";
inline constexpr const char* kMemFree = "MEM_FREE    ";
inline constexpr const char* kMemReserve = "MEM_RESERVE ";
inline constexpr const char* kMemImage = "MEM_IMAGE   ";
inline constexpr const char* kMemMapped = "MEM_MAPPED  ";
inline constexpr const char* kMemPrivate = "MEM_PRIVATE ";
// The PAGE_ words end in one space and are not padded to a common width. The space separates them
// when several are joined, as when PAGE_GUARD or PAGE_NOCACHE modifies a base protection.
inline constexpr const char* kPageReadOnly = "PAGE_READONLY ";
inline constexpr const char* kPageReadWrite = "PAGE_READWRITE ";
inline constexpr const char* kPageWriteCopy = "PAGE_WRITECOPY ";
inline constexpr const char* kPageExecute = "PAGE_EXECUTE ";
inline constexpr const char* kPageExecuteRead = "PAGE_EXECUTE_READ ";
inline constexpr const char* kPageExecuteReadWrite = "PAGE_EXECUTE_READWRITE ";
inline constexpr const char* kPageExecuteWriteCopy = "PAGE_EXECUTE_WRITECOPY ";
inline constexpr const char* kPageGuard = "PAGE_GUARD ";
inline constexpr const char* kPageNoAccess = "PAGE_NOACCESS ";
inline constexpr const char* kPageNoCache = "PAGE_NOCACHE ";
inline constexpr const char* kMemListProtectFailed = "\tdumpmemlist: VirtualProtectEx test failed: %s\n";

// Extension functions: references, positions, game calls, inventory, items and actors
inline constexpr const char* kPositionCalled = "FUNCPOSITION(%f,%f,%f,%f) %s\n";
inline constexpr const char* kSucceeded = "succeeded";
inline constexpr const char* kFailed = "failed";
inline constexpr const char* kPcCellException = "PCCELLID() exception\n";
inline constexpr const char* kWilderness = "Wilderness";
inline constexpr const char* kNoIdentifier = "null";
inline constexpr const char* kUnknown = "unknown";
inline constexpr const char* kPlayer = "player";
inline constexpr const char* kPlayerSaveGame = "playersavegame";

// Link to the graphics proxy and the memory browser
inline constexpr const char* kProxyPipeName = "\\\\.\\pipe\\SkrelVyrpipe";
inline constexpr const char* kPipeHandleFile = "Vyr pipe handle";
inline constexpr const char* kConnectedNamedPipe = "Connected to Vyr named pipe\n";
// Announces a fallback rather than a final failure: the anonymous pipe is still to be tried, and
// kNoAnonymousPipe reports when that is not found either.
inline constexpr const char* kNoNamedPipe = "Could not find named pipe. Searching for anonymous pipe.\n";
inline constexpr const char* kNoAnonymousPipe = "Could not find anonymous pipe.\n";
inline constexpr const char* kConnectedAnonymousPipe = "Connected to anonymous pipe\n";
inline constexpr const char* kNoAnonymousHandle = "Failed to get anonymous pipe handle.\n";
// Ends without a newline so that kBrowserRange can complete the line. The header prints its two
// values in lower-case hex, the range in upper case.
inline constexpr const char* kBrowserHeader = "Script %lx %lx: Reference from ";
inline constexpr const char* kBrowserRange = "%lX - %lX\n";

// Machine and hooks
inline constexpr const char* kAddScriptMemFailed = "KORVMACHINE: AddAddressSpace SCRIPTMEM failed\n";
inline constexpr const char* kAddStackMemFailed = "KORVMACHINE: AddAddressSpace STACKMEM failed\n";
inline constexpr const char* kAddGeneralMemFailed = "KORVMACHINE: AddAddressSpace GENERALMEM failed\n";
inline constexpr const char* kDumpMemFailed = "dumpmem: ReadMem failed";
inline constexpr const char* kNoScriptMachine = "DoCreateProc: no scriptmachine\n";
inline constexpr const char* kInitialRunScriptFailed = "DoInitialBreakpoint: setbreakpoint(RUNSCRIPT) failed\n";
inline constexpr const char* kInitialFixupScriptFailed = "DoInitialBreakpoint: setbreakpoint(FIXUPSCRIPT) failed\n";
inline constexpr const char* kAccessViolation = "Access Violation at %lx\n";
// The OnRunScript and OnFixupScript texts mirror each other: the first clears its own breakpoint
// and DECODEWITHINFO and sets FIXUPSCRIPT and RUNFUNC, the second clears its own and RUNFUNC and
// sets RUNSCRIPT and DECODEWITHINFO. A failure in either therefore leaves that exchange
// incomplete.
inline constexpr const char* kRunScriptClearFailed = "OnRunScript: clearbreakpoint(thisBP) failed\n";
inline constexpr const char* kRunScriptSetFixupFailed = "OnRunScript: setbreakpoint(FIXUPSCRIPT) failed\n";
inline constexpr const char* kRunScriptSetRunFuncFailed = "OnRunScript: setbreakpoint(RUNFUNC) failed\n";
inline constexpr const char* kRunScriptClearDecodeFailed = "OnRunScript: clearbreakpoint((DECODEWITHINFO) failed\n";
inline constexpr const char* kFixupClearFailed = "OnFixupScript: clearbreakpoint(thisBP) failed\n";
inline constexpr const char* kFixupSetRunScriptFailed = "OnFixupScript: setbreakpoint(RUNSCRIPT) failed\n";
inline constexpr const char* kFixupSetDecodeFailed = "OnFixupScript: setbreakpoint(DECODEWITHINFO) failed\n";
inline constexpr const char* kFixupClearRunFuncFailed = "OnFixupScript: clearbreakpoint(RUNFUNC) failed\n";
inline constexpr const char* kOtherBreakpoint = "Other Breakpoint @ %lx\n";
inline constexpr const char* kSetScriptFailed = "ChangeReference: SetScript failed: %s\n";
inline constexpr const char* kInterruptFailed = "ChangeReference: Interrupt failed\n";
inline constexpr const char* kRunFuncReadScriptFailed = "OnRunFuncIdxError: ReadMem pscript failed: %s\n";
inline constexpr const char* kRunFuncIpPreFailed = "OnRunFuncIdxError: GetRegister(IP) pre run failed\n";
inline constexpr const char* kRunFuncWriteIpFailed = "OnRunFuncIdxError: WriteMem IP failed\n";
// An instruction that is not the script's own code, or that would leave the script, is
// handed back to the game's error path: opcode, position, script object.
inline constexpr const char* kRunFuncRefused = "OnRunFuncIdxError: no instruction %04x at %lx in script %lx\n";
// %04x pads but does not cut: opcode 0x10c prints 010c, while a negative 16-bit value widened to
// int would print eight digits, so the opcode should be passed unsigned.
inline constexpr const char* kDecodeRefused = "OnDecode: cannot step over %04x at %lx in script %lx\n";
inline constexpr const char* kRunFuncSetHwFailed = "OnRunFuncIdxError: setbreakpoint(HWBREAK@%lx) failed\n";
inline constexpr const char* kDecodeGetInstructionFailed = "OnDecode: GetInstruction failed\n";
inline constexpr const char* kHwClearFailed = "OnHWBreakpoint: clearbreakpoint failed\n";
// The argument is the breakpoint's address, not an error text as in the %s messages; passing a
// string here would print its pointer.
inline constexpr const char* kHwSetFailed = "OnHWBreakpoint: setbreakpoint(HWBREAK@%lx) failed\n";

}  // namespace msg
