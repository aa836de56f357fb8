#pragma once
// Content for a test's engine: files written inline (or over the source tree's), loaded as the
// game loads its content. ASSERT_TRUE(useContent(engine, files)) names every problem on failure.

#include <gtest/gtest.h>

#include "platform/content/content.h"
#include "platform/content/content_files.h"
#include "platform/core/engine.h"

namespace gloam::test {

inline ::testing::AssertionResult useContent(Engine& engine, ContentFiles files) {
    ContentErrors errors;
    engine.setContent(Content::load(std::move(files), errors));
    if (errors.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << errors.toString();
}

} // namespace gloam::test
