// The key-remapper exports of the full build against the system DirectInput.
#include <gtest/gtest.h>
#include <windows.h>

extern "C" BYTE WINAPI VyrKeyRemapper_Init(HWND window);
extern "C" BYTE WINAPI VyrKeyRemapper_Pressed();
extern "C" BOOL WINAPI VyrKeyRemapper_End();

namespace {

TEST(KeyRemapper, PollsNothingOutsideInitAndEndsTwiceWithoutHarm) {
  EXPECT_EQ(VyrKeyRemapper_Pressed(), 0) << "before Init";
  EXPECT_EQ(VyrKeyRemapper_End(), 0) << "nothing loaded yet";

  HWND window = CreateWindowA("STATIC", "remapper", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  BYTE init = VyrKeyRemapper_Init(window);
  EXPECT_TRUE(init == 0 || init == 1);
  // Nobody holds a key on the test machine.
  EXPECT_EQ(VyrKeyRemapper_Pressed(), 0);
  VyrKeyRemapper_End();
  EXPECT_EQ(VyrKeyRemapper_End(), 0) << "the second End finds nothing to free";
  EXPECT_EQ(VyrKeyRemapper_Pressed(), 0) << "after End";
  DestroyWindow(window);
}

}  // namespace
