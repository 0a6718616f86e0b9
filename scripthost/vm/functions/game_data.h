#pragma once
// The extension functions' access to the game's data: reads of its records and globals
// that raise REMOTEREADERROR when they fail (each function catches it and gives its own
// default result), writes that report failure, the current reference, attachments, texts,
// and the words a function takes from the machine stack.
//
// Only addresses in the machine's window onto the game are game data: a value below
// 0x10000 (the script copy) or in the machine's stack is refused like an unmapped page,
// so a stray value taken for a record never reads or writes the machine's own memory.
#include <cstdint>
#include <cstring>
#include <string>

#include "vm/functions/game_layout.h"
#include "vm/game_addresses.h"
#include "vm/remote.h"

class KORVMACHINE;

// A snapshot of a record's first Size bytes, with field reads by offset.
template <uint32_t Size>
struct GameRecord {
  uint8_t bytes[Size];
  uint32_t Word(uint32_t offset) const {
    return bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
           static_cast<uint32_t>(bytes[offset + 3]) << 24;
  }
  uint16_t Half(uint32_t offset) const { return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8); }
  float Float(uint32_t offset) const {
    uint32_t bits = Word(offset);
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
  }
};

using ReferenceRecord = GameRecord<game::kReferenceRecordSize>;
using ObjectRecord = GameRecord<game::kObjectRecordSize>;

class GAMEDATA {
 public:
  explicit GAMEDATA(KORVMACHINE& machine);

  uint32_t Global(uint32_t offset) const { return base_ + offset; }

  void Read(uint32_t address, void* destination, uint32_t length);
  uint32_t Word(uint32_t address);
  uint16_t Half(uint32_t address);
  float Float(uint32_t address);
  template <uint32_t Size>
  GameRecord<Size> Record(uint32_t address) {
    GameRecord<Size> r;
    Read(address, r.bytes, Size);
    return r;
  }
  // A zero-terminated text of at most 127 characters; a text that ends before an
  // unreadable page is still read.
  std::string Text(uint32_t address);

  bool Write(uint32_t address, const void* source, uint32_t length);
  bool WriteWord(uint32_t address, uint32_t value);
  bool WriteFloat(uint32_t address, float value);
  // Writes the text argument and its length; false, writing nothing, for a text that would
  // not fit the game's buffer.
  bool WriteTextArgument(const std::string& text);

  uint32_t CurrentReference() { return Word(Global(game::kCurrentReference)); }
  // The data of a reference's first attachment of the type, or 0 when it has none.
  uint32_t Attachment(uint32_t reference, uint32_t type);
  uint32_t ObjectOf(uint32_t reference) { return Word(reference + game::kReferenceObject); }
  uint32_t TagOf(uint32_t object) { return Word(object + game::kObjectTag); }
  std::string IdentifierOf(uint32_t object) { return Text(Word(object + game::kObjectIdentifier)); }

  static bool IsGameAddress(uint32_t address, uint32_t length);

 private:
  KORVMACHINE& machine_;
  uint32_t base_;
};

// The words a function takes from the machine stack, first popped first. Both fail,
// changing nothing, when the stack holds fewer words than asked for.
bool PeekArguments(KORVMACHINE& machine, uint32_t* words, uint32_t count);
bool PopArguments(KORVMACHINE& machine, uint32_t* words, uint32_t count);
// Pushes a text as an interned text value.
bool PushText(KORVMACHINE& machine, const std::string& text);
// Lowers the stack pointer by the words' size and writes them there, the first at the new
// stack pointer: a record of results in one write.
bool PutResults(KORVMACHINE& machine, const uint32_t* words, uint32_t count);
// Case-insensitive comparison of texts as the game compares identifiers.
bool SameIdentifier(const std::string& a, const std::string& b);
