#pragma once
// Helpers for the save store's tests: a scratch folder per test and a log catcher.

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace gloam::testing {

// A fresh folder under the build tree, removed when the test ends.
class ScratchDir {
  public:
    ScratchDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "scratch";
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::path(GLOAM_TEST_BINARY_DIR) / "scratch" /
                (name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // File names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            result.push_back(e.path().filename().string());
        std::sort(result.begin(), result.end());
        return result;
    }

  private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Catches log lines for the life of the object.
class LogCatcher {
  public:
    LogCatcher() {
        previous_ = setLogSink([this](LogLevel level, std::string_view text) {
            if (level >= LogLevel::Warning) lines_.emplace_back(text);
        });
    }
    ~LogCatcher() { setLogSink(std::move(previous_)); }

    // Warnings and errors so far.
    const std::vector<std::string>& lines() const { return lines_; }
    std::string text() const {
        std::string all;
        for (const auto& l : lines_)
            all += l + "\n";
        return all;
    }
    void clear() { lines_.clear(); }

  private:
    LogSink previous_;
    std::vector<std::string> lines_;
};

} // namespace gloam::testing
