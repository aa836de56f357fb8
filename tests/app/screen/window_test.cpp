// Plays a small scene in a real window under a virtual display and looks at the screenshot. Runs
// when the window front end is built and xvfb-run is installed; otherwise it is skipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "png_reader.h"

namespace {

#if defined(GLOAM_XVFB_RUN) && defined(GLOAM_EXECUTABLE) && defined(GLOAM_WINDOW_SCENE)

struct Rgb {
    int r, g, b;
};
Rgb pixel(const gloam::test::PngImage& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    return {p[0], p[1], p[2]};
}
std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

TEST(Window, ShowsTheSceneRightWayRoundWithItsInterfaceOnTop) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(GLOAM_TEST_BINARY_DIR) / "window_test";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "shot.png", log = dir / "log.txt";
    const std::string command =
        gloam::cat("'", GLOAM_XVFB_RUN, "' -a -s '-screen 0 1280x720x24' '", GLOAM_EXECUTABLE, "' play --data-dir '",
                   GLOAM_WINDOW_SCENE, "' --save-dir '", (dir / "save").string(), "' --screenshot '", shot.string(),
                   "' --frames 5 > '", log.string(), "' 2>&1");
    const int status = std::system(command.c_str());
    std::ifstream logFile(log);
    const std::string output((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    ASSERT_EQ(status, 0) << command << "\n" << output;

    std::ifstream in(shot, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    const auto image = gloam::test::readPng(bytes, error);
    ASSERT_TRUE(image) << shot << ": " << error << "\n" << output;
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);

    // Rows from the top, as the file has them. The sky above the horizon is the camera's background.
    const Rgb sky = pixel(*image, 640, 200);
    EXPECT_NEAR(sky.r, 26, 2) << sky;
    EXPECT_NEAR(sky.g, 31, 2) << sky;
    EXPECT_NEAR(sky.b, 51, 2) << sky;
    // The red box left of the middle, the blue one right of it, both lit.
    const Rgb left = pixel(*image, 432, 360), right = pixel(*image, 848, 360);
    EXPECT_GT(left.r, 100) << left;
    EXPECT_GT(left.r, 3 * std::max(left.g, left.b)) << left;
    EXPECT_GT(right.b, 100) << right;
    EXPECT_GT(right.b, 2 * std::max(right.r, right.g)) << right;
    // The floor below the horizon, grey.
    const Rgb floor = pixel(*image, 640, 600);
    EXPECT_GT(floor.r, 40) << floor;
    EXPECT_NEAR(floor.r, floor.g, 12) << floor;

    // The panel at the top left with its white text's first stroke, the button at the bottom right.
    const Rgb panel = pixel(*image, 200, 150), ink = pixel(*image, 31, 31), button = pixel(*image, 1140, 655);
    EXPECT_EQ(panel.r, 0) << panel;
    EXPECT_NEAR(panel.g, 153, 1) << panel;
    EXPECT_GT(ink.r, 250) << ink;
    EXPECT_GT(ink.b, 250) << ink;
    EXPECT_NEAR(button.r, 230, 1) << button;
    EXPECT_NEAR(button.g, 204, 1) << button;
    EXPECT_NEAR(button.b, 26, 1) << button;
}

#else

TEST(Window, ShowsTheSceneRightWayRoundWithItsInterfaceOnTop) {
    GTEST_SKIP() << "needs the window front end and xvfb-run";
}

#endif

} // namespace
