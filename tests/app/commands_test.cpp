/*
 * Runs the version and bench commands inside the test program and checks their output, exit codes
 * and the JSON file of figures. Some tests call a single workload directly and read its report;
 * the others go through runCommand, which prints the figures to stdout and its progress and errors
 * to stderr. Apart from a few figures that follow from how a workload is set up, just their
 * presence and kind are checked, so the speed of the machine does not matter.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "alloc/allocation_count.h"
#include "bench/workloads.h"
#include "cli.h"

using namespace gloam::app;
using testing::HasSubstr;

namespace {

TEST(Commands, VersionPrintsTheProgramsVersion) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(runCommand(VersionOptions{}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("gloam ") + GLOAM_VERSION + "\n");
}

// Timings are not checked here (that is what the benchmarks are for): only that each
// workload reports every figure and that the JSON holds them.
TEST(Bench, UpdatesWorkloadReportsItsFiguresButNoAllocationsInTests) {
    // The pointer is tested before its run function, as looking up an unknown name may find
    // nothing.
    const bench::Workload* b = bench::findWorkload("B");
    ASSERT_TRUE(b && b->run);
    const bench::WorkloadReport report = b->run({2, 5, ""});
    std::vector<std::string> keys;
    for (const bench::Figure& f : report.figures) {
        keys.push_back(f.key);
        if (f.key == "allocations_per_frame") {
            // Test programs keep the ordinary operator new: nothing is counted.
            EXPECT_FALSE(gloam::allocationCountingActive());
            EXPECT_FALSE(f.value);
        } else {
            ASSERT_TRUE(f.value) << f.key;
            EXPECT_TRUE(std::isfinite(*f.value)) << f.key;
        }
    }
    // Order does not matter and further figures are allowed, so a workload can gain a figure
    // without breaking this.
    EXPECT_THAT(keys, testing::IsSupersetOf({"frame_mean_us", "frame_median_us", "empty_frame_mean_us",
                                             "updates_mean_us", "updates_median_us", "updates_budget_percent",
                                             "allocations_per_frame"}));
}

TEST(Bench, WaitingSequencesResumeEveryFifthFrame) {
    const bench::WorkloadReport report = bench::findWorkload("seq")->run({0, 100, ""});
    for (const bench::Figure& f : report.figures)
        if (f.key == "wait_resumes_per_frame") {
            // 1000 sequences waiting 0.1 s with frames of 0.02 s.
            ASSERT_TRUE(f.value);
            // A wait of 0.1 s lasts 5 frames of 0.02 s, so about 1000 / 5 = 200 sequences resume
            // in each frame. The margin of 10 leaves room for the ends of the measured stretch.
            EXPECT_NEAR(*f.value, 200, 10);
            // Leaving here is what makes the test pass: the failure after the loop is reached when
            // no figure has this key.
            return;
        }
    FAIL() << "no wait_resumes_per_frame figure";
}

TEST(Bench, AllRunsWhatIsAvailableAndWritesTheFiguresAsJson) {
    const auto path = std::filesystem::path(GLOAM_TEST_BINARY_DIR) / "bench_all_test.json";
    // A file left by an earlier run would otherwise satisfy the checks below even if nothing was
    // written now.
    std::filesystem::remove(path);
    BenchOptions options;
    // The workload keeps its default, which stands for all of them; few steps keep the test short.
    options.steps = 3;
    options.jsonFile = path.string();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(runCommand(options), 0);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string progress = testing::internal::GetCapturedStderr();
    EXPECT_THAT(out, HasSubstr("frame with 1000 updates, mean"));
    EXPECT_THAT(out, testing::ContainsRegex("A +physics step with 20 chasers"));
    EXPECT_THAT(out, testing::ContainsRegex("C +rays per second"));
    EXPECT_THAT(progress, HasSubstr("gloam bench: B, updates"));

    std::ifstream file(path);
    ASSERT_TRUE(file) << path;
    // Malformed JSON makes parse throw, which fails the test.
    const auto json = nlohmann::json::parse(file);
    EXPECT_EQ(json["measured_steps"], 3);
    EXPECT_EQ(json["gloam"], GLOAM_VERSION);
    EXPECT_TRUE(json["workloads"]["B"]["figures"]["updates_mean_us"]["value"].is_number());
    // A figure that could not be measured is written as null and not left out, so readers of the
    // file find the same keys.
    EXPECT_TRUE(json["workloads"]["B"]["figures"]["allocations_per_frame"]["value"].is_null());
    EXPECT_TRUE(json["workloads"]["seq"]["figures"].contains("resume_mean_us"));
    EXPECT_TRUE(json["workloads"]["D"]["figures"]["checkpoint_mean_ms"]["value"].is_number());
    for (const char* chase : {"A", "A+nav"}) {
        const auto& figures = json["workloads"][chase]["figures"];
        EXPECT_TRUE(figures["step_mean_us"]["value"].is_number()) << chase;
        EXPECT_TRUE(figures["step_budget_percent"]["value"].is_number()) << chase;
        // A count and not a timing, so it can be compared exactly.
        EXPECT_EQ(figures["rays_per_step"]["value"], 220) << chase;
        EXPECT_TRUE(figures["allocations_per_frame"]["value"].is_null()) << chase;
    }
    EXPECT_TRUE(json["workloads"]["A+nav"]["figures"]["navmesh_bake_ms"]["value"].is_number());
    EXPECT_GT(json["workloads"]["C"]["figures"]["rays_per_second"]["value"].get<double>(), 0);
    // The rays of C start among the boxes of a closed floor: most of them hit something.
    EXPECT_GT(json["workloads"]["C"]["figures"]["hit_percent"]["value"].get<double>(), 30);
    // An empty list means that no workload had to be passed over.
    EXPECT_EQ(json["not_available"], nlohmann::json::array());
}

TEST(Bench, AnUnknownWorkloadOrAnUnwritableFileFails) {
    BenchOptions a;
    a.workload = "E";
    testing::internal::CaptureStderr();
    // The name is checked here as well as by the parser, because options can be built without it.
    // The exit code is 2, as for a mistyped line.
    EXPECT_EQ(runCommand(a), 2);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("gloam bench: unknown workload 'E'"));

    BenchOptions b;
    b.workload = "B";
    b.steps = 1;
    // The folder does not exist, so the file cannot be opened. The run itself is valid, hence exit
    // code 1 and not 2.
    b.jsonFile = "/nonexistent-dir/figures.json";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(runCommand(b), 1);
    // Ends the capture and drops the printed figures; the message of interest is on stderr.
    testing::internal::GetCapturedStdout();
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("cannot write '/nonexistent-dir/figures.json'"));
}

} // namespace
