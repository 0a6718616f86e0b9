/*
 * Tables that tell how many operand bytes follow each command, keyed by group byte and sub-code.
 * FindCommandForm picks the group's table and Find scans it for the sub-code, giving a pointer to
 * a static entry that needs no release. The operand letters are the only measure of a command's
 * length, so a wrong letter makes a decoder that follows them read the next command from the wrong
 * byte. IsSubCodeGroup's string and the switch in FindCommandForm list the same groups and must be
 * changed together.
 */
#include "scriptlink/command_grammar.h"

#include <cstring>

namespace {

// Operand letters: N element name (H, m), s string, f float, w u16, i s16, u u32.
constexpr CommandForm kQuery[] = {{'V', ""}, {'x', ""}, {'y', ""}, {'P', ""}, {'9', ""},
                                  {'m', ""}, {'f', ""}, {'p', "s"}, {'w', ""}};
constexpr CommandForm kFps[] = {{'d', ""}, {'e', ""}, {'t', ""}, {'g', ""}};
constexpr CommandForm kFog[] = {{'d', ""},  {'e', ""},  {'t', ""},    {'i', ""}, {'o', ""},
                                {'I', "f"}, {'O', "f"}, {'s', "f"},   {'g', ""}, {'z', "f"},
                                {'Z', ""},  {'c', "fff"}, {'C', ""}, {'G', ""}};
constexpr CommandForm kZoom[] = {{'d', ""},  {'e', ""},  {'t', ""},  {'i', ""}, {'o', ""},
                                 {'I', "f"}, {'O', "f"}, {'s', "f"}, {'z', "f"}, {'Z', ""}, {'g', ""}};
// Byte 0 and the character '0' (byte 48) are separate codes, and both are accepted; kScreenshot
// does the same.
constexpr CommandForm kRotation[] = {{'\0', ""}, {'0', ""},  {'1', ""},  {'2', ""}, {'3', ""},
                                     {'r', "f"}, {'R', "f"}, {'s', "f"}, {'S', ""}, {'g', ""}};
constexpr CommandForm kSway[] = {{'e', ""}, {'d', ""}, {'s', "f"}, {'z', "f"}, {'Z', ""}};
constexpr CommandForm kToggle[] = {{'d', ""}, {'e', ""}, {'t', ""}};
constexpr CommandForm kScreenshot[] = {{'\0', ""}, {'0', ""}, {'1', ""}, {'2', ""},
                                       {'3', ""},  {'4', ""}, {'5', ""}};
// The letter decides which field RunInputCommand reads: w arrives in u32, i in s16, f in
// floats[0]. Changing a letter here means changing the case there.
constexpr CommandForm kInput[] = {{'t', "w"}, {'p', "w"}, {'r', "w"}, {'h', "w"}, {'u', "w"}, {'H', "w"},
                                  {'U', "w"}, {'a', "w"}, {'d', "w"}, {'b', "w"}, {'B', "w"}, {'x', "i"},
                                  {'X', "i"}, {'y', "i"}, {'Y', "i"}, {'v', "f"}, {'V', "f"}, {'w', "f"},
                                  {'W', "f"}, {'m', ""},  {'M', ""}};
constexpr CommandForm kOverride[] = {{'m', ""},  {'M', ""}, {'a', "fff"}, {'A', ""}, {'l', ""},
                                     {'b', "fff"}, {'B', ""}, {'L', ""},  {'s', "fff"}, {'S', ""},
                                     {'h', "fff"}, {'H', ""}, {'c', "fff"}, {'C', ""}, {'g', ""},
                                     {'d', "fff"}, {'D', ""}, {'G', ""},  {'t', "s"},  {'T', ""}};
// w, W and c have no N, so their length is the same whether the "with" mode is on or off. For p it
// differs: "Nff" is a name and 8 bytes of floats, but just the 8 bytes while the mode is on.
constexpr CommandForm kHud[] = {{'w', ""},    {'W', "s"},   {'c', ""},  {'l', "Ns"}, {'p', "Nff"},
                                {'s', "Nff"}, {'F', "N"},   {'e', "N"}, {'d', "N"},  {'f', "N"},
                                {'t', "Ns"},  {'E', "Ns"}};
constexpr CommandForm kMesh[] = {{'w', ""},     {'W', "s"},    {'c', ""},     {'l', "Ns"},   {'e', "N"},
                                 {'d', "N"},    {'p', "Nfff"}, {'r', "Nfff"}, {'s', "Nfff"}, {'M', "Nfff"},
                                 {'R', "Nfff"}, {'S', "Nfff"}, {'v', "Nfff"}, {'a', "Nfff"}, {'g', "Nfff"},
                                 {'V', "N"},    {'A', "N"},    {'G', "N"},    {'t', "Nsw"},  {'E', "Ns"},
                                 {'D', "N"},    {'f', "N"},    {'u', "N"}};
// T fills all three strings of ScriptCommand and V all four floats, so a form with more of either
// needs larger arrays there first.
constexpr CommandForm kEffect[] = {{'w', ""},   {'d', ""},   {'e', ""},    {'t', ""},    {'E', "s"},
                                   {'D', "s"},  {'l', "s"},  {'g', "s"},   {'n', "s"},   {'f', "s"},
                                   {'s', "ss"}, {'L', "ssu"}, {'F', "ssf"}, {'V', "ssffff"}, {'T', "sss"}};
constexpr CommandForm kTexture[] = {{'w', ""}, {'l', "s"},  {'f', "s"},  {'b', "s"}, {'e', ""},
                                    {'o', "ff"}, {'s', "ff"}, {'c', "u"}, {'t', "s"}, {'T', "s"}};

// N is deduced from the table, so entries can be added without keeping a count. The scan stops at
// the first match; a code entered twice in one table would use its first form.
template <size_t N>
const CommandForm* Find(const CommandForm (&forms)[N], char code) {
  for (const CommandForm& f : forms) {
    if (f.code == code) return &f;
  }
  return nullptr;
}

}  // namespace

// strchr also finds the terminating zero, so without the first test group byte 0 would count as a
// match. The caller has to turn 0 into 'd' before either lookup.
bool IsSubCodeGroup(char group) { return group != '\0' && std::strchr("dFfzrcghskwHmSt", group) != nullptr; }

// Null means either an unknown group or a code its group lacks. Letter case matters: 'f' with 'c'
// finds "fff", 12 operand bytes, while 'F' with 'c' finds nothing.
const CommandForm* FindCommandForm(char group, char code) {
  switch (group) {
    case 'd': return Find(kQuery, code);
    case 'F': return Find(kFps, code);
    case 'f': return Find(kFog, code);
    case 'z': return Find(kZoom, code);
    case 'r': return Find(kRotation, code);
    case 'c': return Find(kSway, code);
    case 'g':
    case 'h': return Find(kToggle, code);
    case 's': return Find(kScreenshot, code);
    case 'k': return Find(kInput, code);
    case 'w': return Find(kOverride, code);
    case 'H': return Find(kHud, code);
    case 'm': return Find(kMesh, code);
    case 'S': return Find(kEffect, code);
    case 't': return Find(kTexture, code);
    default: return nullptr;
  }
}
