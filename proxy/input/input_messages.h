/*
 * Gathers the fatal-error texts, the file paths and the debug lines of the key remapper as narrow
 * strings for the ANSI Windows calls.
 */
#pragma once
// The input proxy's own texts and file names, in one place so tests can compare them.

namespace msg {
constexpr const char* kNoSystemDirectInput = "Ixa: Unable to load real direct input dll.";
constexpr const char* kInputFileMissing =
    "Could not open Vyr\\dinput.data for reading.\nYou need to run Dadeda.exe at least once to create the save files.";
// Also shown for an empty file, which has no version byte to compare.
constexpr const char* kInputFileOutOfDate =
    "Vyr\\dinput.data appears to be out of date.\nYou need to run Dadeda.exe at least once to update the save files.";
constexpr const char* kNoMemMacro = "This macro doesn't work with a no-mem dll";

// These paths are relative, so Windows looks for them under the process's current directory.
constexpr const char* kInputSettingsFile = "Vyr\\DInput.data";
constexpr const char* kRemapFile = "Vyr\\Remap.data";
// Macro functions 24 and 25 hand these two paths to the poll's delete callback.
constexpr const char* kQuickSave = "saves\\quiksave.dvs";
constexpr const char* kAutoSave = "saves\\autosave.dvs";

// Debug strings of the key-remapper exports.
constexpr const char* kRemapperInitCalled = "Init called";
constexpr const char* kRemapperLoadLibraryFailed = "LoadLibrary failed";
constexpr const char* kRemapperGetProcAddressFailed = "GetProcAddress failed";
constexpr const char* kRemapperCreateFailed = "DirectInput8Create() failed";
constexpr const char* kRemapperCreateDeviceFailed = "DirectInput8->CreateDevice() failed";
constexpr const char* kRemapperSetDataFormatFailed = "DirectInputDevice8->SetDataFormat failed";
constexpr const char* kRemapperSetCooperativeLevelFailed = "DirectInputDevice8->SetCooperativeLevel failed";
constexpr const char* kRemapperDeviceCreated = "Input device created";
// Sent when a read finds the input lost; that call reacquires the keyboard and reports no key.
constexpr const char* kRemapperUnacquired = "Unaquired";
constexpr const char* kRemapperNoKeys = "No keys pressed";
}  // namespace msg
