#pragma once
// Which sub-codes each group knows and the operands that follow them. Pure code.

// operands: one letter per operand in order - N the element's name (groups H and m; absent
// while their "with" mode is on), s string, f float, w u16, i s16, u u32.
struct CommandForm {
  char code;
  const char* operands;
};

// The groups whose second byte is a sub-code (group byte 0 is looked up as 'd').
bool IsSubCodeGroup(char group);
// Null for a sub-code the group does not know.
const CommandForm* FindCommandForm(char group, char code);
