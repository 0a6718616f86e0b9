#pragma once
// The PNG decoder we build on (stb_image 2.27) trusts two things it should not. It sizes its
// buffer for the compressed data by what each chunk claims before reading the chunk, so a
// tiny file claiming a 2 GB chunk costs 2 GB; the chunks are walked first, and a file whose
// chunks run past its end is refused (the decoder would fail on it after the allocation).
// It keeps a 256-entry palette but fills only the entries the file's PLTE chunk holds: an
// index past them reads whatever that storage held, so one file gave different pixels on
// different calls. A paletted PNG whose palette is short is handed to the decoder with the
// palette padded to 256 entries of opaque black.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace d3dx8pure {

// Every chunk lies within the file, up to IEND.
bool PngChunksSound(const uint8_t* data, size_t size);

// True, with `out` holding the padded copy, when the file needs one; false leaves the file
// to the decoder as it is (it is not paletted, its palette is full, or it is too damaged to
// find the palette, which the decoder then refuses itself).
bool PadPngPalette(const uint8_t* data, size_t size, std::vector<uint8_t>& out);

}  // namespace d3dx8pure
