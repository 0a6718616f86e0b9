#pragma once
// The text form of each settings file; settings_text.cpp picks one by the file's kind.
#include <cstdint>
#include <string>
#include <vector>

#include "text_lines.h"

namespace vyrsettings {

std::string GraphicsToText(const std::vector<uint8_t>& bytes);
bool GraphicsFromText(const SplitTextResult& text, std::vector<uint8_t>& bytes, TextError& error);
std::vector<uint8_t> GraphicsDefaults();

std::string InputToText(const std::vector<uint8_t>& bytes);
bool InputFromText(const SplitTextResult& text, std::vector<uint8_t>& bytes, TextError& error);
std::vector<uint8_t> InputDefaults();

std::string RemapToText(const std::vector<uint8_t>& bytes);
bool RemapFromText(const SplitTextResult& text, std::vector<uint8_t>& bytes, TextError& error);

std::string SoundToText(const std::vector<uint8_t>& bytes);
bool SoundFromText(const SplitTextResult& text, std::vector<uint8_t>& bytes, TextError& error);
std::vector<uint8_t> SoundDefaults();

// Explains how to turn a text back into its file, for the top of every text.
std::string TextPreamble(const char* fileName, const char* what);

}  // namespace vyrsettings
