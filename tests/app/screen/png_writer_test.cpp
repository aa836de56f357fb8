/*
 * Checks the PNG encoder by round trip: generated pixels are encoded, decoded by the strict reader
 * in png_reader.h and compared byte for byte. The checksums are compared with fixed values first,
 * because the reader relies on the same functions. The file writer is then held to the encoder's
 * exact output.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "png_reader.h"
#include "screen/png_writer.h"

using namespace gloam::app;

namespace {

// The i / 251 term keeps the bytes from repeating every 256: v[0] is 0 but v[256] is 1792 + 1,
// which wraps to 1. A misplaced block therefore shows up.
std::vector<std::uint8_t> pattern(std::size_t n) {
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    return v;
}

TEST(PngWriter, ChecksumsMatchTheirPublishedValues) {
    const std::string_view iend = "IEND", wiki = "Wikipedia";
    EXPECT_EQ(crc32({reinterpret_cast<const std::uint8_t*>(iend.data()), iend.size()}), 0xae426082u);
    EXPECT_EQ(adler32({reinterpret_cast<const std::uint8_t*>(wiki.data()), wiki.size()}), 0x11e60398u);
}

TEST(PngWriter, ImagesReadBackWithTheirSizeTypeAndEveryPixel) {
    struct Case {
        int width, height, channels;
    };
    // Small, odd-sized, and big enough for several stored blocks.
    for (const Case c : {Case{3, 2, 3}, Case{1, 1, 4}, Case{37, 11, 4}, Case{320, 240, 3}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << "x" << c.channels);
        const auto pixels = pattern(static_cast<std::size_t>(c.width * c.height * c.channels));
        // The largest case has 230400 pixel bytes plus 240 filter bytes; a stored block holds at
        // most 65535, so it takes at least four.
        const std::vector<std::uint8_t> png = encodePng(c.width, c.height, c.channels, pixels);
        std::string error;
        const std::optional<gloam::test::PngImage> d = gloam::test::readPng(png, error);
        ASSERT_TRUE(d) << error;
        EXPECT_EQ(d->width, c.width);
        EXPECT_EQ(d->height, c.height);
        EXPECT_EQ(d->bitDepth, 8);
        EXPECT_EQ(d->channels, c.channels);
        EXPECT_EQ(d->chunks.front(), "IHDR");
        EXPECT_EQ(d->chunks.back(), "IEND");
        EXPECT_EQ(d->pixels, pixels);
    }
}

TEST(PngWriter, PixelsThatDoNotFitTheSizeAreRefusedAndUnwritableFilesNamed) {
    EXPECT_TRUE(encodePng(2, 2, 3, pattern(11)).empty());
    EXPECT_TRUE(encodePng(0, 2, 3, {}).empty());
    // Eight bytes do fit 2x2x2, so only the channel count can be the reason for refusal here.
    EXPECT_TRUE(encodePng(2, 2, 2, pattern(8)).empty());

    const auto dir = std::filesystem::path(GLOAM_TEST_BINARY_DIR) / "png_writer_test";
    std::filesystem::create_directories(dir);
    const auto file = dir / "shot.png";
    std::string message;
    ASSERT_TRUE(writePngFile(file, 4, 3, 3, pattern(36), &message)) << message;
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, encodePng(4, 3, 3, pattern(36)));

    EXPECT_FALSE(writePngFile(dir / "no_such_folder" / "shot.png", 4, 3, 3, pattern(36), &message));
    EXPECT_NE(message.find("no_such_folder/shot.png"), std::string::npos) << message;
}

} // namespace
