#pragma once
// Writes RGBA pixels (top row first) as a PNG file: screenshots and reference images.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

bool WritePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& rgba, int width, int height,
              std::string& error);
// Reads a PNG into RGBA, top row first (the render tests' reference images).
bool ReadPng(const std::filesystem::path& file, std::vector<std::uint8_t>& rgba, int& width, int& height,
             std::string& error);

}  // namespace engine
