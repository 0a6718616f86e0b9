// The builds without game memory: the game-memory functions only say so.
#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"
#include "core/game_locations.h"
#include "core/ingame_functions.h"
#include "graphics/graphics_messages.h"
#include "graphics/graphics_state.h"

namespace {

TEST(ReducedInGameFunctions, GameMemoryFunctionsAreRefusedWithoutTouchingMemory) {
  ResetProxyState();
  for (int i : {27, 28, 29, 30, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42}) {
    status.statusText[0] = '\0';
    ASSERT_NE(InGameFunctionAt(i), nullptr) << i;
    InGameFunctionAt(i)();  // the game's fixed addresses are not ours here: a touch would crash
    EXPECT_EQ(std::string(status.statusText), msg::kNoMemMacro) << i;
  }
  EXPECT_FALSE(gameLocationsReady);
  // The others are the full builds' functions.
  status.statusText[0] = '\0';
  InGameFunctionAt(11)();
  EXPECT_EQ(std::string(status.statusText), "");
  EXPECT_NEAR(frame.zoom, 4.1f, 1e-5);
}

}  // namespace
