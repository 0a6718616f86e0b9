// The device proxy end to end: the game test double draws through it.
#include <gtest/gtest.h>

#include "test_support/game_folder.h"

namespace {

TEST(GraphicsEndToEnd, Placeholder) { SUCCEED(); }

}  // namespace
