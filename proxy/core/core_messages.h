/*
 * Holds the strings the core shows to the player, plus the window name by which it recognises the
 * game. The constants have internal linkage, so several source files can include them without
 * clashing definitions. Some are whole messages and others are pieces with a newline or number
 * prefix at an edge, which a change of wording has to keep.
 */
#pragma once
// The proxy core's own texts, in one place so tests can compare them.

namespace msg {
constexpr const char* kErrorCaption = "Vyr Error";
// A lookup key as well as a text: unless the process owns a window with this class and title,
// Direct3DCreate8 hands out the system's object unwrapped.
constexpr const char* kGameWindow = "Duskvale";

constexpr const char* kLostDevice =
    "The graphics device was lost.\nFollowing this error message, duskvale will CTD.\n"
    "Please do not use alt-tab, minimize or change resolution while using Vyr.\n"
    "You can force Vyr to continue after a lost device by unchecking the 'crash on lost device' option.";
constexpr const char* kNoVersionNumber = "Unable to get duskvale's version number";
constexpr const char* kUnsupportedVersion =
    "Unsupported duskvale version.\nA fully patched copy of redtide is required to use this dll.\n"
    "If you do not have redtide, you must use the basic dll.";

constexpr const char* kSettingsOpenFailed = "\nCould not open Vyr\\DX8.data\n";
constexpr const char* kSettingsReadFailed = "\nError reading Vyr\\DX8.data\n";
constexpr const char* kSettingsRecreate = "Try running Dadeda.exe to recreate the save files.";
constexpr const char* kSettingsEmpty =
    "Unable to read from Vyr\\DX8.data as it appears to have 0 length.\n"
    "Try running Dadeda.exe to recreate the save files";
// Ends in 0x so that the version can follow directly in hexadecimal.
constexpr const char* kSettingsOutOfDate =
    "Vyr\\DX8.data is out of date.\nYou need to run Dadeda.exe at least once to update the save files\n"
    "File version was reported as 0x";

// The back-ends need separate texts because their lists differ: bmp and dds here, with jpg and png
// added for Direct3D 9.
constexpr const char* kReducedScreenshotD3D8 =
    "You are using the GDI+ free version of Vyr, but have selected a nonstandard screenshot format.\n"
    "This version of Vyr can only take screenshots in bmp or dds formats.";
constexpr const char* kReducedScreenshotD3D9 =
    "You are using the GDI+ free version of Vyr, but have selected a nonstandard screenshot format.\n"
    "This version of Vyr can only take screenshots in bmp, dds, jpg or png formats.";
// The reduced builds have no script-extender link; a configured connection would silently
// do nothing, so the player is told at start-up.
constexpr const char* kReducedScriptConnection =
    "You are using the no-mem version of Vyr, but have selected a script extender connection.\n"
    "This version of Vyr cannot connect to the script extender; set the connection type to none.";

constexpr const char* kNoD3D8Caps = "Unable to get DX8 device caps";
}  // namespace msg
