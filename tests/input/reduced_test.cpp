// What the reduced Direct3D 8 build does differently on the input side.
#include <gtest/gtest.h>

#include "graphics/graphics_state.h"
#include "input/input_messages.h"
#include "input/macro_functions.h"

extern "C" BYTE WINAPI VyrKeyRemapper_Init(HWND window);
extern "C" BYTE WINAPI VyrKeyRemapper_Pressed();
extern "C" BOOL WINAPI VyrKeyRemapper_End();

namespace {

TEST(ReducedInput, GameMemoryFunctionsOnlySaySoOnTheStatusLine) {
  // Fills the table that the loop compares, so it has to run before the first look at
  // macroFunctions.
  FillMacroFunctions();
  for (int i = 0; i < kInGameFunctionCount; ++i) {
    // Both ranges are inclusive: 27 to 30 and 33 to 42 make 14 slots, while 31 and 32 between them
    // must keep their ordinary function.
    bool needsMemory = (i >= 27 && i <= 30) || (i >= 33 && i <= 42);
    if (needsMemory) {
      EXPECT_EQ(macroFunctions[i], &RefuseGameMemoryMacro) << i;
    } else {
      EXPECT_EQ(macroFunctions[i], InGameFunctionAt(i)) << i;
    }
  }
  // A fresh status makes sure the text and expiry checked below come from this call of slot 33.
  status = StatusState{};
  macroFunctions[33]();
  EXPECT_STREQ(status.statusText, msg::kNoMemMacro);
  EXPECT_NE(status.statusExpiry, 0u);
}

TEST(ReducedInput, KeyRemapperExportsAreStubs) {
  EXPECT_EQ(VyrKeyRemapper_Init(nullptr), 0);
  EXPECT_EQ(VyrKeyRemapper_Pressed(), 0);
  EXPECT_EQ(VyrKeyRemapper_End(), 0);
}

}  // namespace
