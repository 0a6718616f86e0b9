#pragma once
// Game records for the extension functions' host tests: zeroed blocks of fake game memory
// handed out one after another, with field writes by offset, and a way to run one
// function of the machine with arguments pushed first.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fake_game_memory.h"
#include "vm/functions/game_layout.h"
#include "vm/korv_machine.h"

struct FakeWorld {
  MachineFixture& f;
  uint32_t next = 0x01000000;
  static constexpr uint32_t kB = MachineFixture::kImageBase;

  explicit FakeWorld(MachineFixture& fixture) : f(fixture) {
    // The globals from the reference marker to the current object, and a frame for EBP.
    f.Map(kB + game::kReferenceMarker, 0x30000);
    ThreadContext c;
    c.Set(ThreadContext::kEbp, Record(0x50));
    f.machine.SetContext(c);
  }
  uint32_t Record(uint32_t size) {
    const uint32_t at = next;
    f.Map(at, size);
    next += (size + 0xFF) & ~0xFFu;
    return at;
  }
  void Word(uint32_t record, uint32_t offset, uint32_t v) { f.PutWord(record + offset, v); }
  void Float(uint32_t record, uint32_t offset, float v) { f.PutWord(record + offset, FloatBits(v)); }
  void Half(uint32_t record, uint32_t offset, uint16_t v) { f.machine.WriteMem(record + offset, &v, 2); }
  // The game reads texts as 128 bytes: the block holds that much.
  uint32_t Text(const std::string& s) {
    const uint32_t at = Record(static_cast<uint32_t>(s.size() + 1 > 128 ? s.size() + 1 : 128));
    f.machine.WriteMem(at, s.c_str(), static_cast<uint32_t>(s.size() + 1));
    return at;
  }
  void InlineText(uint32_t record, uint32_t offset, const std::string& s) {
    f.machine.WriteMem(record + offset, s.c_str(), static_cast<uint32_t>(s.size() + 1));
  }
  uint32_t Object(const char (&tag)[5], const std::string& id) {
    const uint32_t o = Record(256);
    Word(o, game::kObjectTag, game::Tag(tag));
    Word(o, game::kObjectIdentifier, Text(id));
    return o;
  }
  uint32_t Reference(uint32_t object) {
    const uint32_t r = Record(96);
    Word(r, game::kReferenceObject, object);
    return r;
  }
  // Adds an attachment {type, next, data} in front of the reference's list.
  void Attach(uint32_t reference, uint32_t type, uint32_t data) {
    const uint32_t node = Record(12);
    Word(node, 0, type);
    Word(node, 4, f.Word(reference + game::kReferenceAttachments));
    Word(node, 8, data);
    Word(reference, game::kReferenceAttachments, node);
  }
  void Select(uint32_t reference) { f.PutWord(kB + game::kCurrentReference, reference); }
  // Appends a stack {count, item} to a holder's inventory at +72.
  void Carry(uint32_t holder, uint32_t item, int32_t count) {
    const uint32_t stack = Record(8), node = Record(12);
    Word(stack, 0, static_cast<uint32_t>(count));
    Word(stack, 4, item);
    Word(node, 8, stack);
    uint32_t link = holder + 72;
    while (f.Word(link)) link = f.Word(link) + 4;
    f.PutWord(link, node);
  }
  // Pushes the arguments (the last one is popped first), runs the one function, and
  // returns whether it reported success.
  bool Run(uint16_t opcode, const std::vector<uint32_t>& pushed = {}) {
    f.machine.SetRegister(18, 0);
    for (uint32_t v : pushed) f.machine.Push(v);
    const uint8_t code[2] = {static_cast<uint8_t>(opcode), static_cast<uint8_t>(opcode >> 8)};
    f.machine.WriteMem(0, code, 2);
    f.machine.SetRegister(17, 0);
    return f.machine.Step(false);
  }
  const char* TextOf(uint32_t value) { return f.machine.GetString(value); }
};
