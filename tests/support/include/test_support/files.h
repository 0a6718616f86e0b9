/*
 * Declares file and folder helpers for the tests, and the byte vector that the effect and
 * game-folder headers also use.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace dvtest {
using Bytes = std::vector<uint8_t>;
bool WriteBytes(const std::string& path, const Bytes& data);
bool WriteText(const std::string& path, const std::string& text);
bool ReadBytes(const std::string& path, Bytes& out);
// Has no success flag in its signature, unlike ReadBytes.
std::vector<std::string> ReadLines(const std::string& path);
bool FileExists(const std::string& path);
bool CopyTo(const std::string& from, const std::string& to);
void MakeDirs(const std::string& path);
void RemoveTree(const std::string& path);
}  // namespace dvtest
