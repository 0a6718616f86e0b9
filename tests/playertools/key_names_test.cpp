// The key names of the settings texts are DirectInput's own, checked against the platform's
// constants.
#include <gtest/gtest.h>
// dinput.h looks at this while it is being included, so it has to be defined first. Without it the
// header chooses a version by itself and prints a message during the build.
#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>

#include "slot_names.h"

namespace {

// Checks the name table in both directions against dinput.h, which ties this test to the
// platform's headers.
TEST(KeyNames, AreDirectInputsNames) {
  struct Key {
    const char* name;
    int code;
  };
// K(ESCAPE) becomes {"ESCAPE", DIK_ESCAPE}, so the name and the constant can't drift apart.
// Arguments next to # and ## aren't expanded first, which matters for names such as DELETE that
// the platform headers define as macros. Passing them through a second macro would break that.
#define K(n) {#n, DIK_##n}
  // Some codes occur twice under different names, such as BACK and BACKSPACE. Both must be
  // understood when read, but only one of them can be what SlotName writes.
  const Key kKeys[] = {
      K(ESCAPE),    K(1),         K(2),          K(3),        K(4),          K(5),           K(6),
      K(7),         K(8),         K(9),          K(0),        K(MINUS),      K(EQUALS),      K(BACK),
      K(TAB),       K(Q),         K(W),          K(E),        K(R),          K(T),           K(Y),
      K(U),         K(I),         K(O),          K(P),        K(LBRACKET),   K(RBRACKET),    K(RETURN),
      K(LCONTROL),  K(A),         K(S),          K(D),        K(F),          K(G),           K(H),
      K(J),         K(K),         K(L),          K(SEMICOLON), K(APOSTROPHE), K(GRAVE),      K(LSHIFT),
      K(BACKSLASH), K(Z),         K(X),          K(C),        K(V),          K(B),           K(N),
      K(M),         K(COMMA),     K(PERIOD),     K(SLASH),    K(RSHIFT),     K(MULTIPLY),    K(LMENU),
      K(SPACE),     K(CAPITAL),   K(F1),         K(F2),       K(F3),         K(F4),          K(F5),
      K(F6),        K(F7),        K(F8),         K(F9),       K(F10),        K(NUMLOCK),     K(SCROLL),
      K(NUMPAD7),   K(NUMPAD8),   K(NUMPAD9),    K(SUBTRACT), K(NUMPAD4),    K(NUMPAD5),     K(NUMPAD6),
      K(ADD),       K(NUMPAD1),   K(NUMPAD2),    K(NUMPAD3),  K(NUMPAD0),    K(DECIMAL),     K(OEM_102),
      K(F11),       K(F12),       K(F13),        K(F14),      K(F15),        K(KANA),        K(ABNT_C1),
      K(CONVERT),   K(NOCONVERT), K(YEN),        K(ABNT_C2),  K(NUMPADEQUALS), K(CIRCUMFLEX), K(AT),
      K(COLON),     K(UNDERLINE), K(KANJI),      K(STOP),     K(AX),         K(UNLABELED),   K(NEXTTRACK),
      K(NUMPADENTER), K(RCONTROL), K(MUTE),      K(CALCULATOR), K(PLAYPAUSE), K(MEDIASTOP),   K(VOLUMEDOWN),
      K(VOLUMEUP),  K(WEBHOME),   K(NUMPADCOMMA), K(DIVIDE),  K(SYSRQ),      K(RMENU),       K(PAUSE),
      K(HOME),      K(UP),        K(PRIOR),      K(LEFT),     K(RIGHT),      K(END),         K(DOWN),
      K(NEXT),      K(INSERT),    K(DELETE),     K(LWIN),     K(RWIN),       K(APPS),        K(POWER),
      K(SLEEP),     K(WAKE),      K(WEBSEARCH),  K(WEBFAVORITES), K(WEBREFRESH), K(WEBSTOP), K(WEBFORWARD),
      K(WEBBACK),   K(MYCOMPUTER), K(MAIL),      K(MEDIASELECT), K(BACKSPACE), K(LALT),      K(RALT),
      K(CAPSLOCK),  K(PGUP),      K(PGDN),       K(UPARROW),  K(DOWNARROW),  K(LEFTARROW),   K(RIGHTARROW),
      K(NUMPADSTAR), K(NUMPADMINUS), K(NUMPADPLUS), K(NUMPADPERIOD), K(NUMPADSLASH),
  };
#undef K
  // An unknown name gives -1, which is no key code, so a name absent from the table fails here.
  // The loop below can't ask for k.name itself, because for the second names SlotName returns the
  // other one; it only checks that the result isn't a hex number.
  for (const Key& k : kKeys) EXPECT_EQ(vyrsettings::SlotFromName(k.name), k.code) << k.name;
  // Every scan code DirectInput names is written by its name, not as a number.
  for (const Key& k : kKeys) EXPECT_NE(vyrsettings::SlotName(k.code).rfind("0x", 0), 0u) << k.name;
}

}  // namespace
