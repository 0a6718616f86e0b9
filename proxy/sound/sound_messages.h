#pragma once
// The sound proxy's own texts and file names, in one place so tests can compare them.

namespace msg {
constexpr const char* kNoSystemDirectSound = "Oru: Unable to load real direct sound dll";
constexpr const char* kSoundFileMissing =
    "Could not open Vyr\\dsound8.data for reading.\nYou need to run Dadeda.exe at least once to create the save files.";
constexpr const char* kSoundFileOutOfDate =
    "Vyr\\dsound.data appears to be out of date.\nYou need to run Dadeda.exe at least once to update the save files.";
constexpr const char* kSoundFileShort = "Unable to read the whole of dsound.data";

constexpr const char* kSoundSettingsFile = "Vyr\\DSound.data";
}  // namespace msg
