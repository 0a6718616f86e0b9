// Vyr\Remap.data as text: one line per physical key the game sees as another.
#include <map>

#include "settings_formats.h"
#include "slot_names.h"

namespace vyrsettings {

// Converts the key remapping table to text and back. The table has one byte per physical key,
// holding the key the game sees, with 0 for a key that is not remapped. Only nonzero entries are
// written, and reading starts from zeros, so keys left out stay unmapped.
std::string RemapToText(const std::vector<uint8_t>& bytes) {
  TextWriter w;
  w.Raw(TextPreamble("Remap.data", "key remapping"));
  w.Blank();
  w.Comment(
      "One line per remapped key: <physical key> = <the key the game sees>. Keys not listed stay\n"
      "as they are. Keys by their DirectInput names (A, F1, LSHIFT, ...), 0x54 for one without.\n"
      "Two keys mapped to one: the game sees the higher physical scan code. Mapping A to S\n"
      "without S to something else hides A: the physical S key overwrites it.");
  for (int key = 0; key < kKeys; ++key)
    if (bytes[key]) w.Line(SlotName(key), SlotName(bytes[key]));
  return w.text();
}

// Clears `bytes` first, so after an error it holds only the lines read so far and must not be
// used.
bool RemapFromText(const SplitTextResult& text, std::vector<uint8_t>& bytes, TextError& error) {
  bytes.assign(kKeys, 0);
  std::map<int, int> given;
  for (const Entry& e : text.entries) {
    // A side without exactly one word becomes -1 and gets the same error as an unknown name.
    int from = e.key.size() == 1 ? SlotFromName(e.key[0]) : -1;
    int to = e.value.size() == 1 ? SlotFromName(e.value[0]) : -1;
    if (from < 0 || from >= kKeys) {
      error = {e.line, "expected a key name (such as A, F1, LSHIFT or 0x54) before '=', not '" + Join(e.key) + "'"};
      return false;
    }
    if (to < 0 || to >= kKeys) {
      error = {e.line, "expected the key the game sees after '=', such as S, not '" + Join(e.value) + "'"};
      return false;
    }
    // Compares key numbers, so two spellings of one key count as a repeat.
    auto first = given.find(from);
    if (first != given.end()) {
      error = {e.line, SlotName(from) + " is already remapped on line " + std::to_string(first->second)};
      return false;
    }
    given[from] = e.line;
    bytes[from] = static_cast<uint8_t>(to);
  }
  return true;
}

}  // namespace vyrsettings
