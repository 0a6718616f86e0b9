#pragma once
#include <string>

// The system's text for the last error, at most 511 characters, without its line end.
std::string LastErrorText();
