#pragma once
// The command bytes the script extender writes into the pipe: a group byte, in most groups a
// sub-code byte, then the operands, all little-endian without alignment. The decoder walks
// one read's bytes and hands every whole command to a handler, which does the work and may
// append a reply. Pure code: no platform header.
#include <cstddef>
#include <cstdint>

constexpr size_t kLinkBufferSize = 4096;      // one read, and one frame's replies
constexpr size_t kMaxStringLength = 255;      // longer strings lose the rest
constexpr size_t kMaxWithNameLength = 32;     // HUD and mesh names
constexpr size_t kWipeAppendLimit = 4080;     // dw appends its wipe only up to here
constexpr char kWipeCommands[8] = {'m', 'w', 't', 'w', 'S', 'w', 'H', 'w'};

// One decoded command. Strings are lower-cased; in groups H and m strings[0] is the element's
// name, taken from the "with" name when that mode is on.
struct ScriptCommand {
  char group;  // group byte 0 arrives as 'd'
  char code;   // the sub-code; for T and the video command the mode byte; 0 where none
  char strings[3][kMaxStringLength + 1];
  float floats[4];
  uint32_t u32;  // a u16 or u32 operand
  int32_t s16;   // an s16 operand
};

// The frame's replies. A reply goes in whole or not at all: one that no longer fits is
// dropped, so the peer never sees half a value.
class ReplyBuffer {
 public:
  ReplyBuffer(uint8_t* data, size_t capacity) : data_(data), capacity_(capacity) {}
  bool Append(const void* bytes, size_t n);
  bool AppendU16(uint16_t v);
  bool AppendU32(uint32_t v);
  bool AppendFloat(float v);
  bool AppendFloats(const float* v, size_t count);  // at most 4
  const uint8_t* data() const { return data_; }
  size_t length() const { return length_; }

 private:
  uint8_t* data_;
  size_t capacity_;
  size_t length_ = 0;
};

class ScriptCommandHandler {
 public:
  virtual void Execute(const ScriptCommand& command, ReplyBuffer& reply) = 0;
  // After the last command of a read.
  virtual void EndOfRead() {}

 protected:
  ~ScriptCommandHandler() = default;
};

// The "with" names of groups H and m; they outlive the read that set them.
struct WithNames {
  char hudWithName[kMaxWithNameLength + 1];
  bool hudWithActive;
  char meshWithName[kMaxWithNameLength + 1];
  bool meshWithActive;
};

struct DecodeResult {
  size_t end;      // where decoding stopped
  bool truncated;  // a command ran past the bytes: it and the rest of the read were dropped
  int commands;    // commands handed to the handler
};

// Decodes buffer[0, length). dw appends its wipe commands behind the bytes, so buffer must
// hold capacity bytes. videoModes selects the video command's form with a mode byte (the
// builds that play videos).
DecodeResult DecodeCommands(uint8_t* buffer, size_t capacity, size_t length, WithNames& with,
                            ScriptCommandHandler& handler, ReplyBuffer& reply, bool videoModes);
