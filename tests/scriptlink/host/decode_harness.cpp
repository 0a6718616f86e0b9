/*
 * Turns one input into a single DecodeCommands call and aborts when a string, the end offset, the
 * reply length or a "with" name exceeds its limit.
 */
#include "decode_harness.h"

#include <cstdlib>
#include <cstring>

#include "scriptlink/command_decoder.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Answers every command with a reply whose size follows from its bytes, so the reply
// buffer's limit is reached in long reads.
class Checker : public ScriptCommandHandler {
 public:
  void Execute(const ScriptCommand& c, ReplyBuffer& reply) override {
    for (const auto& s : c.strings) Check(std::strlen(s) <= kMaxStringLength);
    uint8_t bytes[16] = {};
    // The remainder is 0 to 16, so the append never reads past the array: 'P' is 80 and answers
    // with 12 bytes.
    reply.Append(bytes, static_cast<uint8_t>(c.code) % 17);
  }
};

}  // namespace

void DecodeFuzzInput(const uint8_t* data, size_t size) {
  if (size == 0) return;
  static uint8_t buffer[kLinkBufferSize];
  static uint8_t replies[kLinkBufferSize];
  const uint8_t flags = data[0];
  const size_t length = size - 1 > kLinkBufferSize ? kLinkBufferSize : size - 1;
  std::memcpy(buffer, data + 1, length);
  WithNames with{};
  with.hudWithActive = flags & 2;
  with.meshWithActive = flags & 4;
  std::strcpy(with.hudWithName, "hud");
  Checker checker;
  ReplyBuffer reply(replies, sizeof(replies));
  DecodeResult r = DecodeCommands(buffer, sizeof(buffer), length, with, checker, reply, flags & 1);
  // The end may lie beyond length, because dw appends its wipe commands to the read, but never
  // beyond the buffer.
  Check(r.end <= kLinkBufferSize && r.end >= length);
  Check(reply.length() <= sizeof(replies));
  Check(std::strlen(with.hudWithName) <= kMaxWithNameLength && std::strlen(with.meshWithName) <= kMaxWithNameLength);
}
