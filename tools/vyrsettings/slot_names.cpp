/*
 * Translates between slot numbers and the words that stand for them in settings texts. Both
 * directions use the same key and mouse tables, so a name written by SlotName is read back by
 * SlotFromName as the same slot. Keys are looked up by their code, while mouse buttons and wheel
 * directions are numbered by their position after the last key. Codes without a name travel in a
 * hexadecimal form that both functions understand.
 */
#include "slot_names.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace vyrsettings {
namespace {

// One row of the key and alias tables. Names must be in capitals, because SameWord raises only the
// word it is given and not the table's side.
struct Named {
  int code;
  const char* name;
};

// The keyboard scan codes DirectInput names.
const Named kKeyNames[] = {
    {0x01, "ESCAPE"},     {0x02, "1"},           {0x03, "2"},          {0x04, "3"},          {0x05, "4"},
    {0x06, "5"},          {0x07, "6"},           {0x08, "7"},          {0x09, "8"},          {0x0A, "9"},
    {0x0B, "0"},          {0x0C, "MINUS"},       {0x0D, "EQUALS"},     {0x0E, "BACK"},       {0x0F, "TAB"},
    {0x10, "Q"},          {0x11, "W"},           {0x12, "E"},          {0x13, "R"},          {0x14, "T"},
    {0x15, "Y"},          {0x16, "U"},           {0x17, "I"},          {0x18, "O"},          {0x19, "P"},
    {0x1A, "LBRACKET"},   {0x1B, "RBRACKET"},    {0x1C, "RETURN"},     {0x1D, "LCONTROL"},   {0x1E, "A"},
    {0x1F, "S"},          {0x20, "D"},           {0x21, "F"},          {0x22, "G"},          {0x23, "H"},
    {0x24, "J"},          {0x25, "K"},           {0x26, "L"},          {0x27, "SEMICOLON"},  {0x28, "APOSTROPHE"},
    {0x29, "GRAVE"},      {0x2A, "LSHIFT"},      {0x2B, "BACKSLASH"},  {0x2C, "Z"},          {0x2D, "X"},
    {0x2E, "C"},          {0x2F, "V"},           {0x30, "B"},          {0x31, "N"},          {0x32, "M"},
    {0x33, "COMMA"},      {0x34, "PERIOD"},      {0x35, "SLASH"},      {0x36, "RSHIFT"},     {0x37, "MULTIPLY"},
    {0x38, "LMENU"},      {0x39, "SPACE"},       {0x3A, "CAPITAL"},    {0x3B, "F1"},         {0x3C, "F2"},
    {0x3D, "F3"},         {0x3E, "F4"},          {0x3F, "F5"},         {0x40, "F6"},         {0x41, "F7"},
    {0x42, "F8"},         {0x43, "F9"},          {0x44, "F10"},        {0x45, "NUMLOCK"},    {0x46, "SCROLL"},
    {0x47, "NUMPAD7"},    {0x48, "NUMPAD8"},     {0x49, "NUMPAD9"},    {0x4A, "SUBTRACT"},   {0x4B, "NUMPAD4"},
    {0x4C, "NUMPAD5"},    {0x4D, "NUMPAD6"},     {0x4E, "ADD"},        {0x4F, "NUMPAD1"},    {0x50, "NUMPAD2"},
    {0x51, "NUMPAD3"},    {0x52, "NUMPAD0"},     {0x53, "DECIMAL"},    {0x56, "OEM_102"},    {0x57, "F11"},
    {0x58, "F12"},        {0x64, "F13"},         {0x65, "F14"},        {0x66, "F15"},        {0x70, "KANA"},
    {0x73, "ABNT_C1"},    {0x79, "CONVERT"},     {0x7B, "NOCONVERT"},  {0x7D, "YEN"},        {0x7E, "ABNT_C2"},
    {0x8D, "NUMPADEQUALS"}, {0x90, "PREVTRACK"}, {0x91, "AT"},         {0x92, "COLON"},      {0x93, "UNDERLINE"},
    {0x94, "KANJI"},      {0x95, "STOP"},        {0x96, "AX"},         {0x97, "UNLABELED"},  {0x99, "NEXTTRACK"},
    {0x9C, "NUMPADENTER"}, {0x9D, "RCONTROL"},   {0xA0, "MUTE"},       {0xA1, "CALCULATOR"}, {0xA2, "PLAYPAUSE"},
    {0xA4, "MEDIASTOP"},  {0xAE, "VOLUMEDOWN"},  {0xB0, "VOLUMEUP"},   {0xB2, "WEBHOME"},    {0xB3, "NUMPADCOMMA"},
    {0xB5, "DIVIDE"},     {0xB7, "SYSRQ"},       {0xB8, "RMENU"},      {0xC5, "PAUSE"},      {0xC7, "HOME"},
    {0xC8, "UP"},         {0xC9, "PRIOR"},       {0xCB, "LEFT"},       {0xCD, "RIGHT"},      {0xCF, "END"},
    {0xD0, "DOWN"},       {0xD1, "NEXT"},        {0xD2, "INSERT"},     {0xD3, "DELETE"},     {0xDB, "LWIN"},
    {0xDC, "RWIN"},       {0xDD, "APPS"},        {0xDE, "POWER"},      {0xDF, "SLEEP"},      {0xE3, "WAKE"},
    {0xE5, "WEBSEARCH"},  {0xE6, "WEBFAVORITES"}, {0xE7, "WEBREFRESH"}, {0xE8, "WEBSTOP"},   {0xE9, "WEBFORWARD"},
    {0xEA, "WEBBACK"},    {0xEB, "MYCOMPUTER"},  {0xEC, "MAIL"},       {0xED, "MEDIASELECT"},
};

// Other names players know the same keys by; read, never written.
const Named kAliases[] = {
    {0x0E, "BACKSPACE"}, {0x37, "NUMPADSTAR"},  {0x38, "LALT"},         {0x3A, "CAPSLOCK"},
    {0x4A, "NUMPADMINUS"}, {0x4E, "NUMPADPLUS"}, {0x53, "NUMPADPERIOD"}, {0x90, "CIRCUMFLEX"},
    {0xB5, "NUMPADSLASH"}, {0xB8, "RALT"},       {0xC8, "UPARROW"},      {0xC9, "PGUP"},
    {0xCB, "LEFTARROW"},  {0xCD, "RIGHTARROW"},  {0xD0, "DOWNARROW"},    {0xD1, "PGDN"},
    {0x1C, "ENTER"},      {0x1D, "LCTRL"},       {0x9D, "RCTRL"},
};

// The position is the meaning: entry i is slot kKeys + i, so MOUSE0 is 256, WHEELUP 264 and
// WHEELDOWN 265. The count must stay kSlots - kKeys, which both functions use as the bound for
// this array.
const char* const kMouseNames[] = {"MOUSE0", "MOUSE1", "MOUSE2",  "MOUSE3",   "MOUSE4",
                                   "MOUSE5", "MOUSE6", "MOUSE7", "WHEELUP", "WHEELDOWN"};

// Compares a word in any case with a capitalised table name, without making a copy.
bool SameWord(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  // Both must end together, or a prefix would match: "F1" against "F10" stops with the 0 still
  // left over and is refused.
  return i == a.size() && !b[i];
}

}  // namespace

// The aliases are not searched here, so each key has one written form: 0x1C gives RETURN, though
// ENTER is read as well.
std::string SlotName(int slot) {
  if (slot >= kKeys && slot < kSlots) return kMouseNames[slot - kKeys];
  for (const Named& n : kKeyNames)
    if (n.code == slot) return n.name;
  char text[8];
  // The mask keeps the number to two digits, so the text always fits the buffer. Scan code 0x54
  // has no name and comes out as "0x54", which SlotFromName turns back into 84.
  std::snprintf(text, sizeof(text), "0x%02X", slot & 0xFF);
  return text;
}

int SlotFromName(std::string_view word) {
  if (word.empty()) return -1;
  // Names are tried before numbers, so the word "1" is the digit key with code 0x02 and not slot
  // 1.
  for (const Named& n : kKeyNames)
    if (SameWord(word, n.name)) return n.code;
  for (const Named& n : kAliases)
    if (SameWord(word, n.name)) return n.code;
  for (int i = 0; i < kSlots - kKeys; ++i)
    if (SameWord(word, kMouseNames[i])) return kKeys + i;
  // Numbers only in hexadecimal: the digit keys 0 to 9 have taken the decimal words.
  std::string s(word);
  // Allows one to four characters after the 0x, which also keeps the value far below the overflow
  // limit of strtoul.
  if (s.size() < 3 || s.size() > 6 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return -1;
  char* end = nullptr;
  unsigned long v = std::strtoul(s.c_str() + 2, &end, 16);
  // The test of the first character is needed because strtoul would skip a space or accept a sign
  // there, and *end catches trailing characters that are not part of the number. The last slot is
  // 0x109, which is 265; 0x10A is 266 and gives -1.
  if (*end || !std::isxdigit(static_cast<unsigned char>(s[2])) || v >= static_cast<unsigned long>(kSlots)) return -1;
  return static_cast<int>(v);
}

}  // namespace vyrsettings
