#pragma once
// Which names a script may give its files, and where they lead. A script's files stay in
// one folder under the game's folder: a name is only letters, digits, '_' and '.', so it
// can hold no drive, separator or parent part.
#include <string>

namespace script_files {

inline constexpr const char* kFolder = "Data Files\\Skrel";
inline constexpr const char* kFolderParent = "Data Files";
inline constexpr const char* kFilePrefix = "Data Files\\Skrel\\";
inline constexpr const char* kPipePrefix = "\\\\.\\pipe\\Skrel";
// Not a file: the link to the graphics proxy.
inline constexpr const char* kProxyLinkName = "|Vyrpipe";
inline constexpr char kPipeMark = '|';

// After an optional leading '|': 5 to 61 letters, digits, '_' or '.'; never a ".." run,
// and a plain file never a device name of the system ("NUL.txt", "COM1.log").
bool IsValidName(const std::string& name);
bool IsPipeName(const std::string& name);
// The path to open, or "" for an invalid name.
std::string PathOf(const std::string& name);

}  // namespace script_files
