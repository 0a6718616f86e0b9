#include "vm/functions/keyboard_functions.h"

#include <cstring>
#include <string>

#include "vm/functions/function_stack.h"
#include "vm/functions/keyboard.h"
#include "vm/functions/memory_browser.h"
#include "vm/korv_machine.h"
#include "vm/text_values.h"

namespace {

KEYBOARD* installed = nullptr;

constexpr uint32_t kScanCodes = 255;  // the scan wraps from 0 to 254
constexpr uint32_t kFirstTextHandle = TEXTTABLE::kFirstAttachedHandle;
constexpr uint32_t kLowestTextValue = 0x8000;
constexpr uint32_t kMaxCharacters = TEXTINPUTSTATE::kSize - 1;

bool IsDown(KEYBOARD& k, int key) { return (k.KeyState(key) & keys::kDown) != 0; }

// The generic shift, control and alt codes stand back for their left and right keys.
bool CountsAsDown(KEYBOARD& k, int key) {
  if (!IsDown(k, key)) return false;
  switch (key) {
    case keys::kShift:
      return !IsDown(k, keys::kLeftShift) && !IsDown(k, keys::kRightShift);
    case keys::kControl:
      return !IsDown(k, keys::kLeftControl) && !IsDown(k, keys::kRightControl);
    case keys::kAlt:
      return !IsDown(k, keys::kLeftAlt) && !IsDown(k, keys::kRightAlt);
    default:
      return true;
  }
}

}  // namespace

KEYBOARD* Keyboard() { return installed; }
void SetKeyboard(KEYBOARD* keyboard) { installed = keyboard; }

FUNCKEYPRESSED::FUNCKEYPRESSED(KORVMACHINE* machine) : FUNCTION(machine), m(*machine) {}

bool FUNCKEYPRESSED::Execute() {
  KEYBOARD* k = Keyboard();
  uint32_t code = 0;
  const bool popped = fn::PopArgument(m, code);
  if (!k) return false;
  if (popped && code >= 1 && code <= 255) {
    const uint16_t state = k->KeyState(static_cast<int>(code));
    return m.Push((state & keys::kPressedSinceLastQuery) ? 1 : (state & keys::kDown) ? 2 : 0);
  }
  for (uint32_t i = 1; i <= kScanCodes; ++i) {
    const uint32_t key = (lastScanned_ + kScanCodes - i) % kScanCodes;
    if (CountsAsDown(*k, static_cast<int>(key))) {
      lastScanned_ = key;
      return m.Push(key);
    }
  }
  return m.Push(0);
}

TEXTINPUTSTATE::TEXTINPUTSTATE(uint32_t handle) : handle_(handle) { InternedTexts().Attach(handle_, buffer_); }

TEXTINPUTSTATE::~TEXTINPUTSTATE() { InternedTexts().Attach(handle_, nullptr); }

void TEXTINPUTSTATE::Start(const char* text) {
  const size_t length = text ? std::strlen(text) : 0;
  cursor_ = static_cast<uint32_t>(length < kMaxCharacters ? length : kMaxCharacters);
  if (cursor_) std::memcpy(buffer_, text, cursor_);
  buffer_[cursor_] = '\0';
}

// Characters whose key needs control or alt (AltGr on many layouts) are left out: the
// editor only knows shift.
void TEXTINPUTSTATE::BuildKeyTables() {
  tablesBuilt_ = true;
  KEYBOARD* k = Keyboard();
  for (int c = 32; c <= 126; ++c) {
    const int16_t scan = k->KeyFor(static_cast<char>(c));
    if (scan == -1) continue;
    const int key = scan & 0xFF;
    const int modifiers = (scan >> 8) & 0xFF;
    if (modifiers & ~keys::kNeedsShift) continue;
    printable_[key] = true;
    (modifiers ? shifted_ : plain_)[key] = static_cast<char>(c);
  }
}

bool TEXTINPUTSTATE::Fresh(int key) {
  const uint16_t state = Keyboard()->KeyState(key);
  return (state & keys::kDown) && (state & keys::kPressedSinceLastQuery);
}

TEXTINPUTSTATE::Poll TEXTINPUTSTATE::Look(int terminator) {
  if (!tablesBuilt_) BuildKeyTables();
  if (cursor_ >= kMaxCharacters || Fresh(terminator)) return Poll::Finished;
  if (Fresh(keys::kBackspace) && cursor_ > 0) {
    // A line end counts as one character.
    const bool lineEnd = cursor_ >= 2 && buffer_[cursor_ - 1] == '\n' && buffer_[cursor_ - 2] == '\r';
    cursor_ -= lineEnd ? 2 : 1;
    buffer_[cursor_] = '\0';
    return Poll::Edited;
  }
  if (Fresh(keys::kReturn) && cursor_ + 2 <= kMaxCharacters) {
    buffer_[cursor_++] = '\r';
    buffer_[cursor_++] = '\n';
    buffer_[cursor_] = '\0';
    return Poll::Edited;
  }
  // With control or alt held (AltGr is both) a key types something the tables do not know.
  KEYBOARD& k = *Keyboard();
  const bool plainOrShifted = !IsDown(k, keys::kControl) && !IsDown(k, keys::kAlt);
  for (int key = 32; key <= 254; ++key) {
    if (!printable_[key] || !Fresh(key) || !plainOrShifted) continue;
    const char c = IsDown(k, keys::kShift) ? shifted_[key] : plain_[key];
    if (!c) continue;
    buffer_[cursor_++] = c;
    buffer_[cursor_] = '\0';
    return Poll::Edited;
  }
  return Poll::Nothing;
}

TEXTINPUTFUNCTION::TEXTINPUTFUNCTION(KORVMACHINE* machine, uint32_t handle, bool waits)
    : FUNCTION(machine), m(*machine), state_(handle), waits_(waits) {}

bool TEXTINPUTFUNCTION::Execute() {
  uint32_t value = 0;
  if (!fn::PopArgument(m, value) || static_cast<int32_t>(value) < static_cast<int32_t>(kLowestTextValue)) return false;
  uint32_t terminator = keys::kReturn;
  if (!fn::PopArgument(m, terminator)) terminator = keys::kReturn;
  KEYBOARD* k = Keyboard();
  if (!k) return false;
  if (value != state_.Handle()) {
    state_.Start(m.GetString(value));
    return m.Push(state_.Handle()) && m.Push(0);
  }
  const int term = static_cast<int>(terminator);
  TEXTINPUTSTATE::Poll poll = state_.Look(term);
  while (waits_ && poll == TEXTINPUTSTATE::Poll::Nothing) {
    k->Wait();
    poll = state_.Look(term);
  }
  if (poll == TEXTINPUTSTATE::Poll::Finished) {
    return fn::PushText(m, state_.Text()) && m.Push(state_.Length() + 1);
  }
  return m.Push(state_.Handle()) && m.Push(0);
}

FUNCTEXTINPUT::FUNCTEXTINPUT(KORVMACHINE* machine) : TEXTINPUTFUNCTION(machine, kFirstTextHandle, true) {}
FUNCTEXTINPUTALT::FUNCTEXTINPUTALT(KORVMACHINE* machine) : TEXTINPUTFUNCTION(machine, kFirstTextHandle + 1, false) {}

bool AddKeyboardFunctions(KORVMACHINE& m) {
  using namespace keyboard_opcodes;
  bool ok = true;
  ok &= fn::AddFunction<FUNCKEYPRESSED>(m, kKeyPressed);
  ok &= fn::AddFunction<FUNCTEXTINPUT>(m, kTextInput);
  ok &= fn::AddFunction<FUNCTEXTINPUTALT>(m, kTextInputAlt);
  ok &= fn::AddFunction<FUNCMEMLOOK>(m, kMemLook);
  return ok;
}
