#pragma once
// Rewriting a file so that a failed write never loses it: the new content goes into a new
// file beside the old one, which it replaces only once it is complete and on the disk.
#include <functional>

// `write` makes a whole file at the path it is given and says whether it did. A failed
// write, a full disk or a read-only `path` leave whatever `path` held, and no stray file.
bool WriteBesideAndReplace(const char* path, const std::function<bool(const char* newPath)>& write);
