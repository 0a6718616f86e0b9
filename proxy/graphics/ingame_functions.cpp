// The table of the 43 in-game functions. 22, 24 and 25 belong to the macro engine; the
// builds without game memory show a refusal in place of the game-memory functions.
#include "core/ingame_functions.h"

#include "core/build_variant.h"
#include "graphics/hotkeys.h"

namespace {

// The choice hangs on a build constant, so no entry is decided while the game runs. Either way the
// slot holds a function: entry 27, for example, is NoMemMacro in a reduced build and
// IncreaseViewDistance in the others, and callers need no test of the build.
constexpr InGameFunction GameMemory(InGameFunction f) { return kReducedBuild ? NoMemMacro : f; }

// An entry's position is its number, and nothing but the order ties the two together. A line added
// or removed in the middle renumbers every function after it, so the null entries must stay:
// without the one at 22, CycleLightingFix would answer to 22 instead of 23. With too few entries
// the rest of the array is silently filled with null.
const InGameFunction kTable[kInGameFunctionCount] = {
    TakeScreenshotHotkey,                    // 0
    ToggleFog,                               // 1
    ToggleDither,                            // 2
    CycleTextureFilter,                      // 3
    CycleMipFilter,                          // 4
    CycleFogMode,                            // 5
    CycleFillMode,                           // 6
    ToggleShadeMode,                         // 7
    ToggleAntialiasing,                      // 8
    CycleAnisotropy,                         // 9
    ToggleZoom,                              // 10
    ZoomIn,                                  // 11
    ZoomOut,                                 // 12
    RotateScreen,                            // 13
    ToggleStatusMessages,                    // 14
    ShowLastMessage,                         // 15
    ToggleHardwareShader,                    // 16
    ToggleSoftwareShader,                    // 17
    ToggleSpecular,                          // 18
    ToggleFpsCounter,                        // 19
    DecreaseFogDistance,                     // 20
    IncreaseFogDistance,                     // 21
    nullptr,                                 // 22 gesture switch
    CycleLightingFix,                        // 23
    nullptr,                                 // 24 save deletion
    nullptr,                                 // 25 save deletion
    ToggleAntialiasingColourFix,             // 26
    GameMemory(IncreaseViewDistance),        // 27
    GameMemory(DecreaseViewDistance),        // 28
    GameMemory(IncreaseAIDistance),          // 29
    GameMemory(DecreaseAIDistance),          // 30
    DecreaseLodBias,                         // 31
    IncreaseLodBias,                         // 32
    GameMemory(ToggleGameFlagPair),          // 33
    GameMemory(ReapplyGameFloat),            // 34
    GameMemory(SetGameFloat),                // 35
    GameMemory(CallGameRoutineA),            // 36
    GameMemory(StepCounterOutA),             // 37
    GameMemory(JumpCounterOutA),             // 38
    GameMemory(CallGameRoutineB),            // 39
    GameMemory(StepCounterInB),              // 40
    GameMemory(JumpCounterInB),              // 41
    GameMemory(ToggleDistantLand),           // 42
};

}  // namespace

// The index is signed, so both ends are tested before the table is read: -1 and 43 give null, 42
// the last entry. Null also comes back for 22, 24 and 25, so a caller has to test the result
// before calling it and cannot tell those from a number out of range.
InGameFunction InGameFunctionAt(int index) {
  return index >= 0 && index < kInGameFunctionCount ? kTable[index] : nullptr;
}
