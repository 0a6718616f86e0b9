/*
 * Holds the fixed texts that the in-game functions pass to ShowStatus(), or put in front of a
 * number, and the texts for screenshots. Several are arrays picked by a setting's value, so their
 * order is tied to the code that indexes them. ShowStatus() keeps at most 99 characters, which a
 * longer text would lose; the longest here has 86.
 */
#pragma once
// The graphics proxy's own texts, in one place so tests can compare them.

namespace msg {
constexpr const char* kLightIdOutOfRange = "Light ID out of range. Lighting fix disabled";

constexpr const char* kFogEnabled = "Fogging enabled";
constexpr const char* kFogDisabled = "Fogging disabled";
constexpr const char* kDitherEnabled = "Dither enabled";
constexpr const char* kDitherDisabled = "Dither disabled";
// Indexed by filter number minus one: ShowFilter() shows entry 0 for filter 1 and entry 4 for
// filter 5.
constexpr const char* kTextureFilters[5] = {
    "Using point mag and min filters", "Using linear mag and min filters", "Using anisotropic mag and min filters",
    "Using flat cubic mag and min filters", "Using gaussian cubic mag and min filters"};
// The same numbering as kTextureFilters, since both go through ShowFilter().
constexpr const char* kMipFilters[5] = {"Using a point mip filter", "Using a linear mip filter",
                                        "Using a anisotropic mip filter", "Using a flat cubic mip filter",
                                        "Using a gaussian cubic mip filter"};
// Indexed directly by settings.fogMode, 0 to 2, and parallel to the state table kFogModes in
// hotkeys_render.cpp; reorder both together.
constexpr const char* kFogModes[3] = {"Using depth based per pixel fog", "Using depth based per vertex fog",
                                      "Using range based per vertex fog"};
// Shown for shade mode 2, which Direct3D calls Gouraud; mode 1 is flat.
constexpr const char* kGaussianShading = "Using gaussian shading";
constexpr const char* kFlatShading = "Using flat shading";
constexpr const char* kAntialiasingEnabled = "Fullscreen antialiasing enabled";
constexpr const char* kAntialiasingDisabled = "Fullscreen antialiasing disabled";
// Shown for a maximum anisotropy of 1, the value CycleAnisotropy() returns to after 16.
constexpr const char* kAnisotropyOff = "Anisotropic filtering off";
constexpr const char* kAnisotropy2 = "Using 2x anisotropic filtering";
constexpr const char* kAnisotropy4 = "Using 4x anisotropic filtering";
constexpr const char* kAnisotropy8 = "Using 8x anisotropic filtering";
constexpr const char* kAnisotropy16 = "Using 16x anisotropic filtering";
constexpr const char* kZoomEnabled = "Zoom enabled";
constexpr const char* kZoomDisabled = "Zoom disabled";
constexpr const char* kHardwareShaderOn = "Hardware shader on";
constexpr const char* kHardwareShaderOff = "Hardware shader off";
constexpr const char* kHardwareShaderNoVideoMemory =
    "Cannot enable hardware shaders because you instructed Vyr not to allocate video memory";
// Shown for every back-buffer format other than D3DFMT_X8R8G8B8.
constexpr const char* kSoftwareShader16Bit = "Cannot use software shaders in 16 bit colour mode";
constexpr const char* kSoftwareShaderNone = "Cannot enable software shaders because none exist";
constexpr const char* kSoftwareShaderNoVideoMemory =
    "Cannot enable software shaders because you instructed Vyr not to allocate video memory";
constexpr const char* kSoftwareShaderOn = "Software shader on";
constexpr const char* kSoftwareShaderOff = "Software shader off";
constexpr const char* kSpecularEnabled = "Specular highlighting enabled";
constexpr const char* kSpecularDisabled = "Specular highlighting disabled";
// Belongs to lighting-fix state 0, which the hotkey cannot leave; kLightingFixOff is the state it
// can switch on again.
constexpr const char* kLightingFixDisabled = "Cannot turn on lighting fix because it is disabled";
constexpr const char* kLightingFixInteriors = "Lighting fix on in interiors only";
constexpr const char* kLightingFixOn = "Lighting fix on";
constexpr const char* kLightingFixOff = "Lighting fix off";
constexpr const char* kAaFixOn = "AA colour fix on";
constexpr const char* kAaFixOff = "AA colour fix off";
constexpr const char* kAaFixNoVideoMemory =
    "Cannot use the AA fix because you instructed Vyr not to allocate video memory";
// This label and the next two end in a space because the number is appended directly.
constexpr const char* kViewDistance = "View distance: ";
constexpr const char* kAiDistance = "AI distance: ";
constexpr const char* kLodBias = "LOD bias: ";
constexpr const char* kNoMemMacro = "This macro doesn't work with a no-mem dll";

constexpr const char* kScreenshotSaved = "Screen shot saved";
constexpr const char* kScreenshotFailed = "Screen shot failed";
constexpr const char* kScreenshotPrefix = "Vyr Screenshot ";
}  // namespace msg
