#pragma once
// Screenshots as PNG files: 8-bit RGB or RGBA, rows top first, compressed with stored deflate
// blocks (nothing to depend on; a screenshot is written once, so its size does not matter).

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace gloam::app {

// `pixels` holds width × height × channels bytes (3 for RGB, 4 for RGBA), the top row first.
// Empty when the sizes do not fit the pixels.
std::vector<std::uint8_t> encodePng(int width, int height, int channels, std::span<const std::uint8_t> pixels);
// Encodes and writes; false with *message naming the file when it cannot be written.
bool writePngFile(const std::filesystem::path& file, int width, int height, int channels,
                  std::span<const std::uint8_t> pixels, std::string* message = nullptr);

// The CRC of PNG chunks and the Adler-32 of zlib streams.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
std::uint32_t adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler = 1);

} // namespace gloam::app
