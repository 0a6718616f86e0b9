#pragma once
// The files the settings program's mode queries write into its current folder.
namespace querytext {
constexpr const char* kResolutionsFile = "Resolutions";
constexpr const char* kRefreshRatesFile = "RefreshRates";
}  // namespace querytext
