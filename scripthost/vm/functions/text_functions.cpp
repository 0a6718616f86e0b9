/*
 * Gives scripts text comparison, length, formatting, parsing and logging, and fills in the game's
 * message boxes. The functions pop their fixed texts first; format::Build then gets any further
 * values through fn::MachineArguments, so the pops must stay in this order. Results go back to the
 * stack, except that FUNCLOG writes to the log and FUNCMESSAGEFIX writes into the game's copy of
 * the running script.
 */
#include "vm/functions/text_functions.h"

#include <cstring>
#include <string>
#include <vector>

#include "vm/functions/format_language.h"
#include "vm/functions/function_stack.h"
#include "vm/game_addresses.h"
#include "vm/korv_machine.h"
#include "vm/machine_log.h"

namespace {

constexpr uint32_t kTextSize = 2048;
constexpr uint32_t kLogSize = 511;
const char* const kNull = "null";

uint32_t RecordWord(const uint8_t* record, uint32_t offset) {
  uint32_t v;
  std::memcpy(&v, record + offset, 4);
  return v;
}

// One text field of the game's message box: where its bytes lie and how many there are.
struct Field {
  uint32_t address = 0, size = 0;
};

// Reads the layout of the message box at offset of the game's copy of the script; every
// field must lie inside the script's compiled data.
bool ReadMessageBox(KORVMACHINE& m, uint32_t offset, Field& message, std::vector<Field>& buttons) {
  const uint32_t data = RecordWord(m.ScriptRecord(), game::kScriptDataAddress);
  // Held in 64 bits, like at, so that adding a length to an offset near the 32-bit limit cannot
  // wrap and pass the bounds checks.
  const uint64_t size = RecordWord(m.ScriptRecord(), game::kScriptDataSize);
  uint64_t at = offset;
  auto bytes = [&](void* out, uint32_t n) {
    if (at + n > size || !m.ReadMem(static_cast<uint32_t>(data + at), out, n)) return false;
    at += n;
    return true;
  };
  uint8_t head[4];
  // The opcode and the message length follow each other, each with its low byte first: length
  // bytes 2C 01 mean 300.
  if (!bytes(head, 4) || (head[0] | (head[1] << 8)) != text_opcodes::kGameMessageBox) return false;
  message.size = head[2] | (head[3] << 8);
  message.address = static_cast<uint32_t>(data + at);
  if (at + message.size > size) return false;
  at += message.size;
  uint8_t zeroAndCount[2];
  // A zero byte and then the number of buttons follow the message; each button is one length byte
  // and its text.
  if (!bytes(zeroAndCount, 2) || zeroAndCount[0] != 0) return false;
  for (uint32_t i = 0; i < zeroAndCount[1]; ++i) {
    uint8_t length;
    if (!bytes(&length, 1)) return false;
    Field button{static_cast<uint32_t>(data + at), length};
    if (at + length > size) return false;
    at += length;
    buttons.push_back(button);
  }
  return true;
}

// Builds text into the field; the zero goes with it unless the format ended in '%'.
bool Fill(KORVMACHINE& m, const Field& field, const char* formatText) {
  // An empty format leaves the field's present text in place and takes no further arguments.
  if (!formatText || !*formatText || field.size == 0) return true;
  fn::MachineArguments arguments(m);
  // The field's size is the limit for Build, because the bytes right after the field belong to the
  // next part of the compiled script.
  format::Built built = format::Build(formatText, field.size, arguments);
  // A finished "abc" is written as four bytes, including the zero that ends the text.
  const uint32_t length = static_cast<uint32_t>(built.text.size()) + (built.Succeeded() ? 1 : 0);
  return m.WriteMem(field.address, built.text.c_str(), length);
}

}  // namespace

KORVTEXTFUNCTION::KORVTEXTFUNCTION(KORVMACHINE* machine) : FUNCTION(machine), m(*machine) {}

bool FUNCSTRCMP::Execute() {
  const char* a = fn::PopText(m);
  // Copied before the second pop, so the comparison does not depend on the first pointer staying
  // valid. Both texts are popped before either is checked for null.
  std::string first = a ? a : "";
  const char* b = fn::PopText(m);
  if (!a || !b) return false;
  int order = std::strcmp(first.c_str(), b);  // compares as unsigned characters
  // strcmp promises only a sign, so the result is reduced to -1, 0 or 1, with -1 pushed as
  // 0xFFFFFFFF.
  return m.Push(order < 0 ? static_cast<uint32_t>(-1) : order > 0 ? 1 : 0);
}

bool FUNCSTRINGLENGTH::Execute() {
  const char* text = fn::PopText(m);
  // The push comes first, so a null text still leaves a 0 on the stack while the function reports
  // failure.
  return m.Push(text ? static_cast<uint32_t>(std::strlen(text)) : 0) && text;
}

bool FUNCSTRINGBUILD::Execute() {
  const char* formatText = fn::PopText(m);
  fn::MachineArguments arguments(m);
  format::Built built = format::Build(formatText, kTextSize, arguments);
  return fn::PushText(m, built.text.empty() ? kNull : built.text);
}

bool FUNCSTRINGPARSE::Execute() {
  const char* formatText = fn::PopText(m);
  std::string kept = formatText ? formatText : "";
  const char* source = fn::PopText(m);
  // kept supplies the characters, while formatText is only tested, so that a null format stays
  // distinct from an empty one.
  std::vector<uint32_t> slots = format::Parse(source, formatText ? kept.c_str() : nullptr);
  return fn::PushSlots(m, slots);
}

bool FUNCLOG::Execute() {
  const char* formatText = fn::PopText(m);
  if (formatText) {
    fn::MachineArguments arguments(m);
    format::Built built = format::Build(formatText, kLogSize, arguments);
    if (built.Succeeded()) built.text += '\n';
    MachineLog("%s", built.text.c_str());
  }
  return false;
}

int FUNCMESSAGEFIX::Decode(uint16_t, uint32_t operandAddress) {
  // Execute passes this value to ReadMessageBox as the offset of the message box in the script's
  // data, so Decode has to run first.
  next_ = operandAddress;
  return 0;
}

bool FUNCMESSAGEFIX::Execute() {
  Field message;
  std::vector<Field> buttons;
  // The whole layout is checked before the first write, so a malformed box is left unchanged.
  if (!ReadMessageBox(m, next_, message, buttons)) return false;
  if (!Fill(m, message, fn::PopText(m))) return false;
  for (const Field& button : buttons) {
    bool popped = false;
    const char* formatText = fn::PopText(m, &popped);
    // An argument that could not be popped is an error, but a popped null text just leaves that
    // button as it is. Fields filled earlier stay written if a later one fails.
    if (!popped || !Fill(m, button, formatText)) return false;
  }
  return true;
}

bool AddTextFunctions(KORVMACHINE& m) {
  using namespace text_opcodes;
  bool ok = true;
  ok &= fn::AddFunction<FUNCLOG>(m, kLog);
  ok &= fn::AddFunction<FUNCSTRCMP>(m, kStrCmp);
  ok &= fn::AddFunction<FUNCSTRINGLENGTH>(m, kStringLength);
  ok &= fn::AddFunction<FUNCSTRINGBUILD>(m, kStringBuild);
  ok &= fn::AddFunction<FUNCSTRINGPARSE>(m, kStringParse);
  ok &= fn::AddFunction<FUNCMESSAGEFIX>(m, kMessageFix);
  return ok;
}
