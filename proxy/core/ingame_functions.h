#pragma once
// The 43 numbered in-game functions (graphics toggles, zoom, view distance, ...), which the
// macro engine and the script commands call. Each back-end defines the table.

using InGameFunction = void (*)();
constexpr int kInGameFunctionCount = 43;

// Function number index, or null where the table has no entry (22, 24 and 25 belong to the
// macro engine; indexes outside 0..42 have none).
InGameFunction InGameFunctionAt(int index);
