// The notice board gameplay posts to, and the state probes scripted runs read.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/notices.h"
#include "platform/core/state_probes.h"

namespace gloam {
namespace {

using ::testing::ElementsAre;

TEST(Notices, ListenersHearLaterPostsInOrderUntilTheyStop) {
    Engine engine;
    Notices& notices = engine.notices();
    notices.post(notice::kDeath); // nobody listens: nothing happens
    std::vector<std::string> heard;
    int second = 0;
    const int first = notices.listen([&](std::string_view kind, std::string_view detail) {
        heard.push_back(cat("1 ", kind, "/", detail));
        // A listener may change who listens; this post still reaches those listening when it began.
        if (kind == notice::kDamage) notices.stopListening(second);
    });
    second = notices.listen([&](std::string_view kind, std::string_view) { heard.push_back(cat("2 ", kind)); });
    notices.post(notice::kItemTaken, "Rusty key");
    notices.post(notice::kDamage, "10");
    notices.post(notice::kDeath);
    notices.stopListening(first);
    notices.post(notice::kDoorOpened);
    EXPECT_THAT(heard, ElementsAre("1 item taken/Rusty key", "2 item taken", "1 damage/10", "2 damage", "1 death/"));
}

TEST(StateProbes, NamesAreLookedUpAndTakenOnce) {
    static bool flag = false;
    EXPECT_TRUE(registerStateProbe("test.cellarOpen", [](Engine&) { return Value(flag); }));
    std::vector<std::string> warnings;
    const LogSink previous = setLogSink([&](LogLevel, std::string_view m) { warnings.emplace_back(m); });
    EXPECT_FALSE(registerStateProbe("test.cellarOpen", [](Engine&) { return Value(true); }));
    setLogSink(previous);
    EXPECT_THAT(warnings, ElementsAre("state probe \"test.cellarOpen\" is registered twice; the first one stays"));

    Engine engine;
    const StateProbe* probe = findStateProbe("test.cellarOpen");
    ASSERT_TRUE(probe);
    flag = true;
    EXPECT_EQ((*probe)(engine).toBool(), true); // read when asked, not when registered
    EXPECT_EQ(findStateProbe("test.nothing"), nullptr);
    EXPECT_THAT(stateProbeNames(), ::testing::Contains("test.cellarOpen"));

    // A test may stand in for a probe and put it back.
    const StateProbe kept = swapStateProbe("test.cellarOpen", [](Engine&) { return Value(std::int32_t{3}); });
    EXPECT_EQ((*findStateProbe("test.cellarOpen"))(engine).toInt(), 3);
    swapStateProbe("test.cellarOpen", kept);
    EXPECT_EQ((*findStateProbe("test.cellarOpen"))(engine).toBool(), true);
}

} // namespace
} // namespace gloam
