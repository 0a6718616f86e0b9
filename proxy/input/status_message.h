#pragma once
// The status line of the graphics back-end, as the input side needs it: a message of at
// most 99 characters shown for 5000 ms.
void ShowStatus(const char* text);
