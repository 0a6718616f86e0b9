#pragma once
// The game's side of the interface, relative to the image base of its main module. These
// are data of the one game build the extender serves; change them here together.
#include <cstdint>

namespace game {

inline constexpr uint32_t kFixupScript = 0xFDB00;
inline constexpr uint32_t kRunScript = 0x1028A0;
inline constexpr uint32_t kDecodeWithInfo = 0x100540;
inline constexpr uint32_t kRunFunc = 0x10D5D6;
inline constexpr uint32_t kResumePoint = 0x10D5F6;
inline constexpr uint32_t kGameFunctionDispatch = 0x105831;
inline constexpr uint32_t kRunningVariables = 0x3CEBF8;  // address of the running script's variables block
inline constexpr uint32_t kCurrentReference = 0x3CEBEC;

// Where the interpreter keeps what the hooks read.
inline constexpr uint32_t kRunFuncIndexBase = 0x1000;      // opcode = function index + this
inline constexpr uint32_t kRunFuncScriptAtEbp = 0x48;      // [EBP + 0x48] = running script object
inline constexpr uint32_t kPositionAtEsp = 4;              // [ESP + 4] = script position word

// Game script object (the first 92 bytes are read).
inline constexpr uint32_t kScriptRecordSize = 92;
inline constexpr uint32_t kScriptDataSize = 60;
inline constexpr uint32_t kScriptDataAddress = 88;

// A reference's attachment list and its script attachment.
inline constexpr uint32_t kReferenceFirstNode = 68;
inline constexpr uint32_t kAttachmentScript = 6;
inline constexpr uint32_t kScriptAttachmentVariables = 24;

}  // namespace game
