/*
 * Turns a line of words into the bytes of a command, and turns a decoded command or raw bytes into
 * text again. EncodeCommandText appends to the caller's buffer word by word with nothing between
 * the pieces, so word order is byte order. Encode starts from an empty buffer and aborts where
 * EncodeCommandText returns false.
 */
#include "command_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace linktest {
namespace {

void Put(Bytes& out, const void* p, size_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  out.insert(out.end(), b, b + n);
}

void PutU32(Bytes& out, uint32_t v) {
  // Shifts put the low byte first whatever the host's byte order: 0x10 becomes 10 00 00 00.
  const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  Put(out, b, 4);
}

std::string Number(float f) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g", f);
  return text;
}

}  // namespace

bool EncodeCommandText(const std::string& text, Bytes& out) {
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    if (word.size() >= 2 && word[1] == ':') {
      const std::string v = word.substr(2);
      char* end = nullptr;
      switch (word[0]) {
        case 'f': {
          float f = std::strtof(v.c_str(), &end);
          uint32_t bits;
          std::memcpy(&bits, &f, 4);
          PutU32(out, bits);
          continue;
        }
        case 'w':
        case 'i': {
          // Base 0 takes decimal, 0x hex and leading-zero octal. Only the low 16 bits are kept, so
          // -3 gives FD FF and both letters can share this case.
          long n = std::strtol(v.c_str(), &end, 0);
          const uint8_t b[2] = {uint8_t(n), uint8_t(n >> 8)};
          Put(out, b, 2);
          continue;
        }
        case 'u': PutU32(out, static_cast<uint32_t>(std::strtoul(v.c_str(), &end, 0))); continue;
        case 's':
          Put(out, v.c_str(), v.size() + 1);
          continue;
        case 'x':
          if (v.size() % 2) return false;
          for (size_t i = 0; i < v.size(); i += 2) out.push_back(uint8_t(std::strtoul(v.substr(i, 2).c_str(), nullptr, 16)));
          continue;
        case 'c': {
          size_t colon = v.find(':');
          // Exactly one character must follow the count's colon: "c:3:a" leaves "3:a", with the
          // colon at 1 and size 3, and appends "aaa".
          if (colon == std::string::npos || colon + 2 != v.size()) return false;
          out.insert(out.end(), std::strtoul(v.substr(0, colon).c_str(), nullptr, 10), uint8_t(v[colon + 1]));
          continue;
        }
        default: break;
      }
    }
    Put(out, word.data(), word.size());
  }
  return true;
}

Bytes Encode(const std::string& text) {
  Bytes out;
  if (!EncodeCommandText(text, out)) {
    std::fprintf(stderr, "bad command text: %s\n", text.c_str());
    std::abort();
  }
  return out;
}

std::string Describe(const ScriptCommand& c) {
  std::string out(1, c.group);
  out += c.code ? c.code : '_';
  int strings = 0, floats = 0;
  for (int i = 0; i < 3; ++i) {
    // Keeps the last non-empty position, so an empty string before it still prints as "" and later
    // ones hold their place.
    if (c.strings[i][0]) strings = i + 1;
  }
  for (int i = 0; i < 4; ++i) {
    if (c.floats[i] != 0) floats = i + 1;
  }
  for (int i = 0; i < strings; ++i) out += std::string(" \"") + c.strings[i] + "\"";
  for (int i = 0; i < floats; ++i) out += " " + Number(c.floats[i]);
  if (c.u32) out += " u" + std::to_string(c.u32);
  if (c.s16) out += " i" + std::to_string(c.s16);
  return out;
}

std::string Hex(const uint8_t* data, size_t n) {
  std::string out;
  char b[4];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof(b), "%02x", data[i]);
    out += b;
  }
  return out;
}

}  // namespace linktest
