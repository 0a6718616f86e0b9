#pragma once
// The in-game functions behind the hotkeys and the script commands. Each changes one value,
// applies it to the real device where the device keeps a copy, and usually reports it with
// ShowStatus. Functions that need the device do nothing before the game has created it.

// Function 0: TakeScreenshot (screenshot.h) without its result.
void TakeScreenshotHotkey();

// Render and texture-stage states.
void ToggleFog();
void ToggleDither();
void CycleTextureFilter();
void CycleMipFilter();
void CycleFogMode();
void CycleFillMode();
void ToggleShadeMode();
void ToggleAntialiasing();
void CycleAnisotropy();
void ToggleSpecular();
void DecreaseLodBias();
void IncreaseLodBias();

// View, overlay and shader switches.
void ToggleZoom();
void ZoomIn();
void ZoomOut();
void RotateScreen();
void ToggleStatusMessages();
void ShowLastMessage();
void ToggleHardwareShader();
void ToggleSoftwareShader();
void ToggleFpsCounter();
void DecreaseFogDistance();
void IncreaseFogDistance();
void CycleLightingFix();
void ToggleAntialiasingColourFix();

// The game's memory.
void IncreaseViewDistance();
void DecreaseViewDistance();
void IncreaseAIDistance();
void DecreaseAIDistance();
void ToggleGameFlagPair();
void ReapplyGameFloat();
void SetGameFloat();
void CallGameRoutineA();
void StepCounterOutA();
void JumpCounterOutA();
void CallGameRoutineB();
void StepCounterInB();
void JumpCounterInB();
void ToggleDistantLand();
// What the builds without game memory do instead of the functions above.
void NoMemMacro();
