#pragma once
// The first bytes of a marker file: "Vyr", a texture name and an effect name, each ended by a
// zero byte. The names come out as script keys (A-Z lower case) and always end inside their
// buffers, whatever the file holds. Pure logic, no platform header.
#include <cstddef>
#include <cstdint>

constexpr const char* kMarkerSignature = "Vyr";
constexpr size_t kMarkerFileBytes = 256;  // what is read of a candidate file

struct MarkerFileNames {
  char texture[kMarkerFileBytes];
  char effect[kMarkerFileBytes];  // "" for none
};

// bytes: the first size bytes of the file (at most kMarkerFileBytes are looked at). False
// when it is no marker file: fewer than 5 bytes, or no signature.
bool ParseMarkerFile(const uint8_t* bytes, size_t size, MarkerFileNames& out);

// Marker names are keys like every script name: A-Z become lower case, so a script's
// command finds the slot whatever case the file used. Cut to fit size, always ended.
void CopyMarkerName(char* out, size_t size, const char* in);
