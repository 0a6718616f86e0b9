#include "scriptlink/command_decoder.h"

#include <cstring>

#include "common/byte_reader.h"
#include "scriptlink/command_grammar.h"

bool ReplyBuffer::Append(const void* bytes, size_t n) {
  if (n > capacity_ - length_) return false;
  std::memcpy(data_ + length_, bytes, n);
  length_ += n;
  return true;
}

bool ReplyBuffer::AppendU16(uint16_t v) {
  uint8_t b[2];
  dv::StoreU16(b, v);
  return Append(b, sizeof(b));
}

bool ReplyBuffer::AppendU32(uint32_t v) {
  uint8_t b[4];
  dv::StoreU32(b, v);
  return Append(b, sizeof(b));
}

bool ReplyBuffer::AppendFloat(float v) { return AppendFloats(&v, 1); }

bool ReplyBuffer::AppendFloats(const float* v, size_t count) {
  uint8_t b[16];
  if (count > 4) return false;
  for (size_t i = 0; i < count; ++i) {
    uint32_t bits;
    std::memcpy(&bits, &v[i], sizeof(bits));
    dv::StoreU32(b + 4 * i, bits);
  }
  return Append(b, 4 * count);
}

namespace {

// The bytes of one read, walked command by command. Every read either lies wholly within the
// bytes received or fails; a failed read drops the command and ends the read.
class Cursor {
 public:
  Cursor(const uint8_t* data, size_t length) : data_(data), length_(length) {}
  size_t pos() const { return pos_; }
  size_t length() const { return length_; }
  bool AtEnd() const { return pos_ >= length_; }
  void Grow(size_t length) { length_ = length; }
  bool Take(size_t n) {
    if (length_ - pos_ < n) return false;
    pos_ += n;
    return true;
  }

  bool Byte(char& out) {
    if (pos_ >= length_) return false;
    out = static_cast<char>(data_[pos_++]);
    return true;
  }
  bool Peek(char& out) const {
    if (pos_ >= length_) return false;
    out = static_cast<char>(data_[pos_]);
    return true;
  }
  bool U16(uint16_t& out) {
    if (length_ - pos_ < 2) return false;
    out = dv::LoadU16(data_ + pos_);
    pos_ += 2;
    return true;
  }
  bool U32(uint32_t& out) {
    if (length_ - pos_ < 4) return false;
    out = dv::LoadU32(data_ + pos_);
    pos_ += 4;
    return true;
  }
  bool Float(float& out) {
    uint32_t bits;
    if (!U32(bits)) return false;
    std::memcpy(&out, &bits, sizeof(out));
    return true;
  }
  // Up to a NUL or 255 characters, then one more byte: the NUL, or the 256th character of
  // a longer string. A-Z become lower case.
  bool String(char* out) {
    size_t n = 0;
    for (;;) {
      if (pos_ >= length_) return false;
      char c = static_cast<char>(data_[pos_++]);
      if (c == '\0') break;
      if (n == kMaxStringLength) break;
      out[n++] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    out[n] = '\0';
    return true;
  }

 private:
  const uint8_t* data_;
  size_t length_;
  size_t pos_ = 0;
};

class Decoder {
 public:
  Decoder(uint8_t* buffer, size_t capacity, size_t length, WithNames& with, ScriptCommandHandler& handler,
          ReplyBuffer& reply, bool videoModes)
      : buffer_(buffer),
        capacity_(capacity),
        in_(buffer, length),
        with_(with),
        handler_(handler),
        reply_(reply),
        videoModes_(videoModes) {}

  DecodeResult Run() {
    DecodeResult result{};
    while (!in_.AtEnd()) {
      if (!One()) {
        // The rest of the read belongs to the command that did not arrive whole.
        result.truncated = true;
        result.end = in_.length();
        result.commands = commands_;
        return result;
      }
    }
    result.end = in_.pos();
    result.commands = commands_;
    return result;
  }

 private:
  void Run(ScriptCommand& c) {
    handler_.Execute(c, reply_);
    ++commands_;
  }

  static void Clear(ScriptCommand& c, char group, char code) {
    c.group = group;
    c.code = code;
    for (auto& s : c.strings) s[0] = '\0';
    for (float& f : c.floats) f = 0;
    c.u32 = 0;
    c.s16 = 0;
  }

  // False when the command runs past the bytes read.
  bool One() {
    char group;
    if (!in_.Byte(group)) return false;
    if (group == '\0') group = 'd';
    switch (group) {
      case 'T': return Marker('T');
      case 'D': return DistantLand();
      case 'v': return Video();
      default: break;
    }
    if (!IsSubCodeGroup(group)) return true;  // unknown group: skip its byte
    char code;
    if (!in_.Byte(code)) return false;
    const CommandForm* form = FindCommandForm(group, code);
    if (!form) return true;  // unknown sub-code: skip both bytes
    if (group == 'd' && code == 'w') {
      Wipe();
      return true;
    }
    ScriptCommand& c = command_;
    Clear(c, group, code);
    if (!Operands(form->operands, group, c)) return false;
    if ((group == 'H' || group == 'm') && (code == 'W' || code == 'c')) {
      SetWith(group, code, c.strings[0]);
      return true;
    }
    Run(c);
    return true;
  }

  bool Operands(const char* operands, char group, ScriptCommand& c) {
    int strings = 0, floats = 0;
    for (const char* op = operands; *op; ++op) {
      switch (*op) {
        case 'N': {
          const bool hud = group == 'H';
          if (hud ? with_.hudWithActive : with_.meshWithActive) {
            std::strcpy(c.strings[strings++], hud ? with_.hudWithName : with_.meshWithName);
            break;
          }
          if (!in_.String(c.strings[strings++])) return false;
          break;
        }
        case 's':
          if (!in_.String(c.strings[strings++])) return false;
          break;
        case 'f':
          if (!in_.Float(c.floats[floats++])) return false;
          break;
        case 'u':
          if (!in_.U32(c.u32)) return false;
          break;
        case 'w': {
          uint16_t v;
          if (!in_.U16(v)) return false;
          c.u32 = v;
          break;
        }
        case 'i': {
          uint16_t v;
          if (!in_.U16(v)) return false;
          c.s16 = static_cast<int16_t>(v);
          break;
        }
        default: return false;
      }
    }
    return true;
  }

  void SetWith(char group, char code, const char* name) {
    const bool hud = group == 'H';
    bool& active = hud ? with_.hudWithActive : with_.meshWithActive;
    if (code == 'c') {
      active = false;
      return;
    }
    if (std::strlen(name) > kMaxWithNameLength) return;
    std::strcpy(hud ? with_.hudWithName : with_.meshWithName, name);
    active = true;
  }

  // The four wipe commands run next in this read, if there is room behind the bytes.
  void Wipe() {
    const size_t n = in_.length();
    if (n > kWipeAppendLimit || capacity_ - n < sizeof(kWipeCommands)) return;
    std::memcpy(buffer_ + n, kWipeCommands, sizeof(kWipeCommands));
    in_.Grow(n + sizeof(kWipeCommands));
  }

  // T, a mode byte, a name.
  bool Marker(char group) {
    char mode;
    ScriptCommand& c = command_;
    if (!in_.Byte(mode)) return false;
    Clear(c, group, mode);
    if (!in_.String(c.strings[0])) return false;
    Run(c);
    return true;
  }

  // D, a sub-code, then a marker command's mode and name; d and e switch distant land first.
  bool DistantLand() {
    char code, mode;
    if (!in_.Byte(code) || !in_.Byte(mode)) return false;
    ScriptCommand& c = command_;
    char name[kMaxStringLength + 1];
    if (!in_.String(name)) return false;
    if (code == 'd' || code == 'e') {
      Clear(c, 'D', code);
      Run(c);
    }
    Clear(c, 'T', mode);
    std::strcpy(c.strings[0], name);
    Run(c);
    return true;
  }

  // With video modes: v, a mode byte, a name, and for mode S a u32. Without: v and a name,
  // and a following S takes three more bytes with it.
  bool Video() {
    ScriptCommand& c = command_;
    if (videoModes_) {
      char mode;
      if (!in_.Byte(mode)) return false;
      Clear(c, 'v', mode);
      if (!in_.String(c.strings[0])) return false;
      if (mode == 'S' && !in_.U32(c.u32)) return false;
      Run(c);
      return true;
    }
    Clear(c, 'v', '\0');
    if (!in_.String(c.strings[0])) return false;
    char next;
    if (in_.Peek(next) && next == 'S' && !in_.Take(4)) return false;
    Run(c);
    return true;
  }

  uint8_t* buffer_;
  size_t capacity_;
  Cursor in_;
  WithNames& with_;
  ScriptCommandHandler& handler_;
  ReplyBuffer& reply_;
  bool videoModes_;
  int commands_ = 0;
  ScriptCommand command_;
};

}  // namespace

DecodeResult DecodeCommands(uint8_t* buffer, size_t capacity, size_t length, WithNames& with,
                            ScriptCommandHandler& handler, ReplyBuffer& reply, bool videoModes) {
  if (length > capacity) length = capacity;
  return Decoder(buffer, capacity, length, with, handler, reply, videoModes).Run();
}
