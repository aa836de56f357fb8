/*
 * Encodes 8-bit RGB or RGBA pixels as a PNG without compressing them, so a file is slightly larger
 * than its pixels. Rows get a filter byte, the result is wrapped in a zlib stream of stored
 * blocks, and that becomes the data of one IDAT chunk. An empty vector from the encoder means the
 * image was refused, which the file writer turns into a message and false.
 */
#include "screen/png_writer.h"

#include <array>
#include <fstream>

#include "platform/core/log.h"

namespace gloam::app {

namespace {

std::array<std::uint32_t, 256> makeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        // One step per bit, lowest bit first, so the table holds the effect of a whole byte.
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // PNG integers and the zlib checksum go highest byte first, unlike the block lengths in
    // storedZlib.
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void chunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data) {
    // The length counts the data alone, while the checksum below covers the type and the data. The
    // type array has a fifth element for the string's closing zero, which is not written.
    put32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum is computed before put32 appends anything, so the span is no longer in use if
    // the vector reallocates.
    put32(out, crc32(std::span(out).subspan(typeAt)));
}

// A zlib stream of stored blocks, each at most 65535 bytes.
std::vector<std::uint8_t> storedZlib(std::span<const std::uint8_t> raw) {
    std::vector<std::uint8_t> z;
    // Each block adds 5 bytes; the 16 covers the header, the checksum and the final partial block.
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    z.push_back(0x78); // deflate, 32 KiB window
    z.push_back(0x01); // no preset dictionary, fastest; (0x78 << 8 | 0x01) is a multiple of 31
    std::size_t at = 0;
    // Runs at least once, because even empty input needs a block marked as last. 70000 bytes make
    // two blocks, of 65535 and 4465.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes low byte first, followed by its bitwise complement, which a decoder
        // checks against it.
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                 raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Taken over the raw bytes, not over the stream with its block headers.
    put32(z, adler32(raw));
    return z;
}

} // namespace

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = makeCrcTable();
    // The inversions here and at the return cancel between calls, so passing an earlier result as
    // `crc` continues the checksum over more bytes.
    std::uint32_t c = crc ^ 0xffffffffu;
    for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

std::uint32_t adler32(std::span<const std::uint8_t> bytes, std::uint32_t adler) {
    std::uint32_t a = adler & 0xffff, b = adler >> 16;
    for (std::uint8_t v : bytes) {
        // Reducing at each step keeps both sums below 65521, so they fit in 16 bits each and
        // cannot overflow.
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

std::vector<std::uint8_t> encodePng(int width, int height, int channels, std::span<const std::uint8_t> pixels) {
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4)) return {};
    const std::size_t row = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    // The size must match exactly; the row copies below depend on it to stay within the span.
    if (pixels.size() != row * static_cast<std::size_t>(height)) return {};

    // Each row starts with its filter type; 0 leaves the bytes as they are.
    std::vector<std::uint8_t> raw;
    raw.reserve((row + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        // PNG stores the top row first, so the pixels must come in that order.
        const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        raw.insert(raw.end(), from, from + static_cast<std::ptrdiff_t>(row));
    }

    // The fixed PNG signature. Its line endings and high bit reveal a file damaged by a text-mode
    // transfer.
    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The header is 13 bytes: two 4-byte sizes and five single bytes.
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.push_back(8);                      // bits per channel
    header.push_back(channels == 4 ? 6 : 2);  // colour type: RGBA or RGB
    header.push_back(0);                      // deflate
    header.push_back(0);                      // adaptive filtering
    header.push_back(0);                      // not interlaced
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", storedZlib(raw));
    chunk(png, "IEND", {});
    return png;
}

bool writePngFile(const std::filesystem::path& file, int width, int height, int channels,
                  std::span<const std::uint8_t> pixels, std::string* message) {
    // Encoded before the file is opened, so a refused image does not truncate an existing file.
    const std::vector<std::uint8_t> png = encodePng(width, height, channels, pixels);
    if (png.empty()) {
        if (message) *message = cat(file.string(), ": nothing to write (", width, "x", height, " image)");
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closed before the test, since buffered bytes may only fail to be written at this point. A
    // failed open or write leaves the stream in the same failed state, so one check covers all
    // three.
    out.close();
    if (!out) {
        if (message) *message = cat(file.string(), ": cannot write the file");
        return false;
    }
    return true;
}

} // namespace gloam::app
