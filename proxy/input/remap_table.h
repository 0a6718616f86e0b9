#pragma once
// The key remapping table of Vyr\Remap.data: entry i is the scan code the game sees for
// physical scan code i, 0 for unchanged.
#include <cstdint>

#include "input/input_slots.h"

extern uint8_t remapTable[kKeyCount];

// Ascending, so a later physical key overwrites what an earlier one wrote to the same target.
void RemapKeys(const uint8_t table[kKeyCount], const uint8_t physical[kKeyCount], uint8_t out[kKeyCount]);
uint32_t RemapScanCode(const uint8_t table[kKeyCount], uint32_t scanCode);

// Loads Vyr\Remap.data into the table (remap_file.cpp); false when the file does not open.
bool LoadRemapTable();
