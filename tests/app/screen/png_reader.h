/*
 * Reads a PNG in three stages: the chunk walk joins the IDAT payloads into one zlib stream, the
 * block loop unpacks that stream into raw rows, and the last loop strips each row's filter byte
 * into pixels. The first failed check ends the read with nullopt and its reason in the error
 * string, so a caller gets a complete image or none. The checksum functions are the game's own, so
 * their values are pinned separately in png_writer_test.cpp.
 */
#pragma once
// Reads back the PNG files the game writes (8-bit RGB or RGBA, stored deflate blocks, no row
// filters), checking every chunk's CRC and the stream's Adler-32 on the way.

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "screen/png_writer.h"

namespace gloam::test {

struct PngImage {
    int width = 0, height = 0, channels = 0, bitDepth = 0;
    std::vector<std::string> chunks;
    std::vector<std::uint8_t> pixels; // the top row first

    // No range check: x and y must lie inside the image. In a 37 pixel wide RGBA image, (2, 1)
    // starts at byte (37 + 2) * 4 = 156.
    const std::uint8_t* at(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
                       static_cast<std::size_t>(channels)];
    }
};

inline std::uint32_t pngBe32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

inline std::optional<PngImage> readPng(std::span<const std::uint8_t> png, std::string& error) {
    const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (png.size() < 8 || std::memcmp(png.data(), signature, 8) != 0) return error = "no PNG signature", std::nullopt;
    PngImage image;
    std::vector<std::uint8_t> zlib;
    std::size_t at = 8;
    // Twelve bytes is an empty chunk: length, type and CRC, four each. A shorter tail ends the
    // loop and is refused by the size check after it.
    while (at + 12 <= png.size()) {
        const std::uint32_t length = pngBe32(png, at);
        if (at + 12 + length > png.size()) return error = "a chunk runs past the end", std::nullopt;
        const std::string type(reinterpret_cast<const char*>(png.data() + at + 4), 4);
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes
        // starting at the type.
        if (app::crc32(png.subspan(at + 4, length + 4)) != pngBe32(png, at + 8 + length))
            return error = cat("bad CRC in ", type), std::nullopt;
        const auto data = png.subspan(at + 8, length);
        if (type == "IHDR" && length == 13) {
            image.width = static_cast<int>(pngBe32(data, 0));
            image.height = static_cast<int>(pngBe32(data, 4));
            image.bitDepth = data[8];
            image.channels = data[9] == 6 ? 4 : data[9] == 2 ? 3 : 0;
        } else if (type == "IDAT") {
            zlib.insert(zlib.end(), data.begin(), data.end());
        }
        image.chunks.push_back(type);
        at += 12 + length;
    }
    if (at != png.size()) return error = "bytes after the last chunk", std::nullopt;
    if (image.channels == 0 || image.bitDepth != 8) return error = "not 8-bit RGB or RGBA", std::nullopt;
    if (zlib.size() < 6 || (zlib[0] << 8 | zlib[1]) % 31 != 0) return error = "bad zlib header", std::nullopt;

    std::vector<std::uint8_t> raw;
    std::size_t z = 2;
    for (bool last = false; !last;) {
        if (z + 5 > zlib.size()) return error = "the zlib stream ends early", std::nullopt;
        // Bit 0 marks the last block and the bits above it must all be zero, which is what a
        // stored, byte-aligned block has.
        if ((zlib[z] >> 1) != 0) return error = "a block that is not stored", std::nullopt;
        last = zlib[z] & 1;
        // Deflate lengths are little-endian, unlike PNG's own numbers, and are followed by their
        // complement: 300 is 2c 01, then d3 fe.
        const std::size_t n = zlib[z + 1] | zlib[z + 2] << 8;
        if ((n ^ 0xffff) != std::size_t(zlib[z + 3] | zlib[z + 4] << 8)) return error = "bad block length", std::nullopt;
        if (z + 5 + n > zlib.size()) return error = "a block runs past the stream", std::nullopt;
        raw.insert(raw.end(), zlib.begin() + static_cast<std::ptrdiff_t>(z + 5),
                   zlib.begin() + static_cast<std::ptrdiff_t>(z + 5 + n));
        z += 5 + n;
    }
    // The size comparison comes first so that the four checksum bytes are known to exist before
    // they are read.
    if (z + 4 != zlib.size() || app::adler32(raw) != pngBe32(zlib, z)) return error = "bad Adler-32", std::nullopt;

    const std::size_t row = static_cast<std::size_t>(image.width * image.channels);
    // Each row carries one extra filter byte: 3x2 RGB needs (9 + 1) * 2 = 20 bytes.
    if (raw.size() != (row + 1) * static_cast<std::size_t>(image.height)) return error = "wrong amount of pixels", std::nullopt;
    for (std::size_t y = 0; y < static_cast<std::size_t>(image.height); ++y) {
        if (raw[y * (row + 1)] != 0) return error = "a filtered row", std::nullopt;
        image.pixels.insert(image.pixels.end(), raw.begin() + static_cast<std::ptrdiff_t>(y * (row + 1) + 1),
                            raw.begin() + static_cast<std::ptrdiff_t>((y + 1) * (row + 1)));
    }
    return image;
}

} // namespace gloam::test
