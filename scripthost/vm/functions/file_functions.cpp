/*
 * Runs the scripts' file operations: each takes a file name and its other arguments from the
 * machine's stack, works through the shared ScriptFiles() object, and leaves what it read on the
 * stack. The name lies on top, so it is taken before the position, value, text or format. When
 * nothing can be read, the reading functions still push a default result, while rewinding, seeking
 * and writing return false. FILEREADVALUES moves the stack pointer itself, because the size of its
 * result depends on an argument.
 */
#include "vm/functions/file_functions.h"

#include <cstring>
#include <string>
#include <vector>

#include "vm/functions/format_language.h"
#include "vm/functions/function_stack.h"
#include "vm/functions/script_files.h"
#include "vm/korv_machine.h"

namespace {

constexpr int32_t kStringLimit = 128;  // 127 characters and the zero
constexpr uint32_t kTextSize = 2048;
// The lowest stack pointer with two words on the stack.
constexpr uint32_t kTwoWords = 0xFFFFFFF8;

const char* const kNull = "null";

void PutLittleEndian(uint8_t* at, uint32_t value, uint32_t width) {
  // The low byte goes first and anything above width is dropped: 0x12345678 with width 2 is stored
  // as 78 56.
  for (uint32_t i = 0; i < width; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t ValueAt(const uint8_t* at, uint32_t width) {
  // Two-byte values are sign-extended, so the bytes FE FF become 0xFFFFFFFE, which is -2 to the
  // script.
  if (width == 2) return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(at[0] | (at[1] << 8))));
  uint32_t v;
  std::memcpy(&v, at, 4);
  return v;
}

}  // namespace

KORVFILEFUNCTION::KORVFILEFUNCTION(KORVMACHINE* machine) : FUNCTION(machine), m(*machine) {}

bool FUNCFILEREWIND::Execute() {
  const char* name = fn::PopText(m);
  return name && ScriptFiles() && ScriptFiles()->Seek(name, 0);
}

bool FUNCFILESEEK::Execute() {
  const char* name = fn::PopText(m);
  uint32_t position = 0;
  // The position is popped before the name is tested, so a bad name still takes both arguments off
  // the stack.
  if (!fn::PopArgument(m, position)) return false;
  return name && ScriptFiles() && ScriptFiles()->Seek(name, position);
}

bool FILEREADVALUES::Execute() {
  uint32_t sp = 0, nameValue = 0, count = 0;
  // With sp at most 0xFFFFFFF8 both argument words lie below the 4 GiB limit, so sp + 4 cannot
  // wrap.
  if (!m.GetRegister(kRegStackPointerChecked, sp) || sp < kStackMemBase || sp > kTwoWords) return false;
  if (!m.ReadWord(sp, nameValue) || !m.ReadWord(sp + 4, count)) return false;
  // count + 1 words end where the two arguments ended; they must fit in the stack region.
  const uint64_t end = static_cast<uint64_t>(sp) + 8;
  const uint64_t room = (end - kStackMemBase) / 4;
  // The count comes from the script, so it is bounded before it sizes the buffer or moves the
  // stack pointer.
  if (static_cast<int32_t>(count) < 0 || count + 1ull > room) return false;
  // For sp 0xFFFFFFF8 and count 3, end is 0x100000000 and the four result words start at
  // 0xFFFFFFF0.
  const uint32_t newSp = static_cast<uint32_t>(end - 4ull * (count + 1));

  std::vector<uint8_t> bytes(static_cast<size_t>(count) * width_);
  const char* name = m.GetString(nameValue);
  uint32_t got = 0;
  if (name && ScriptFiles() && !bytes.empty()) got = ScriptFiles()->Read(name, bytes.data(), static_cast<uint32_t>(bytes.size()));
  // A value cut off by the end of the data is dropped: 7 bytes at width 4 give k = 1.
  const uint32_t k = got / width_;

  // Only k + 1 words are written, although newSp was moved for the count asked for; a script must
  // use the number on top to tell which words are values.
  std::vector<uint8_t> words(4 * (k + 1));
  PutLittleEndian(words.data(), k, 4);
  for (uint32_t i = 0; i < k; ++i) PutLittleEndian(&words[4 * (i + 1)], ValueAt(&bytes[i * width_], width_), 4);
  // The words are written before the stack pointer moves, so a failed write leaves the pointer at
  // the arguments.
  if (!m.WriteMem(newSp, words.data(), static_cast<uint32_t>(words.size()))) return false;
  m.SetFlags(k);
  return m.SetRegister(kRegStackPointerChecked, newSp);
}

bool FUNCFILEREADSTRING::Execute() {
  const char* name = fn::PopText(m);
  char text[kStringLimit] = "";
  int32_t used = (name && ScriptFiles()) ? ScriptFiles()->ReadLine(name, text, kStringLimit) : -1;
  text[kStringLimit - 1] = '\0';
  // A result of 1 or less, including the -1 used when there is no name or file object, gives
  // "null", as does an empty text.
  return fn::PushText(m, used > 1 && text[0] ? text : kNull);
}

bool FILEWRITEVALUE::Execute() {
  const char* name = fn::PopText(m);
  uint32_t value = 0;
  if (!fn::PopArgument(m, value) || !name || !ScriptFiles()) return false;
  uint8_t bytes[4];
  PutLittleEndian(bytes, value, width_);
  return ScriptFiles()->Write(name, bytes, width_) == width_;
}

bool FUNCFILEWRITESTRING::Execute() {
  const char* name = fn::PopText(m);
  const char* text = fn::PopText(m);
  if (!name || !text || !ScriptFiles()) return false;
  // The closing zero is written too, so "abc" takes 4 bytes in the file.
  const uint32_t length = static_cast<uint32_t>(std::strlen(text)) + 1;
  return ScriptFiles()->Write(name, text, length) == length;
}

bool FUNCFILEREADTEXT::Execute() {
  const char* name = fn::PopText(m);
  const char* formatText = fn::PopText(m);
  // The number of slots follows from the format alone, so the script gets the same number of
  // words, all zero, when nothing is read.
  std::vector<uint32_t> slots(format::Count(formatText).values + 1, 0);
  if (name && formatText && ScriptFiles()) {
    // A format that ends in '%' reads a line rather than a zero-terminated text.
    const bool line = format::Count(formatText).endsInPercent;
    std::vector<char> text(kTextSize, '\0');
    const int32_t limit = static_cast<int32_t>(kTextSize);
    if (ScriptFiles()->ReadLine(name, text.data(), line ? -limit : limit) > 1) {
      text.back() = '\0';
      slots = format::Parse(text.data(), formatText);
    }
  }
  return fn::PushSlots(m, slots);
}

bool FUNCFILEWRITETEXT::Execute() {
  const char* name = fn::PopText(m);
  const char* formatText = fn::PopText(m);
  if (!name || !formatText || !ScriptFiles()) return false;
  fn::MachineArguments arguments(m);
  format::Built built = format::Build(formatText, kTextSize, arguments);
  // A format that builds to nothing is itself written as the text.
  const std::string& text = built.text.empty() ? std::string(formatText) : built.text;
  // Without the zero when the format ended in '%': a script's way to send bare bytes.
  const uint32_t length = static_cast<uint32_t>(text.size()) + (built.Succeeded() ? 1 : 0);
  return ScriptFiles()->Write(name, text.c_str(), length) == length;
}

bool AddFileFunctions(KORVMACHINE& m) {
  using namespace file_opcodes;
  // Using &= rather than && lets the remaining functions be entered after one is refused.
  bool ok = true;
  ok &= fn::AddFunction<FUNCFILEREWIND>(m, kRewind);
  ok &= fn::AddFunction<FUNCFILESEEK>(m, kSeek);
  ok &= fn::AddFunction<FUNCFILEREADTWOBYTES>(m, kReadTwoBytes);
  ok &= fn::AddFunction<FUNCFILEREADFOURBYTES>(m, kReadFourBytes);
  ok &= fn::AddFunction<FUNCFILEREADFOURBYTES>(m, kReadFourBytesToo);
  ok &= fn::AddFunction<FUNCFILEREADSTRING>(m, kReadString);
  ok &= fn::AddFunction<FUNCFILEWRITETWOBYTES>(m, kWriteTwoBytes);
  ok &= fn::AddFunction<FUNCFILEWRITEFOURBYTES>(m, kWriteFourBytes);
  ok &= fn::AddFunction<FUNCFILEWRITEFOURBYTES>(m, kWriteFourBytesToo);
  ok &= fn::AddFunction<FUNCFILEWRITESTRING>(m, kWriteString);
  ok &= fn::AddFunction<FUNCFILEREADTEXT>(m, kReadText);
  ok &= fn::AddFunction<FUNCFILEWRITETEXT>(m, kWriteText);
  return ok;
}
