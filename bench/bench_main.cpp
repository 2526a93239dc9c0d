// render_bench: the frame and rasterizer benchmarks, then each against its limit in one
// table. The build it was made with is printed first: figures are for the Release build
// (the bench preset), the configuration of the product; the tests use the native preset.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Keeps each benchmark's CPU time per iteration while printing the usual table.
class SummaryReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                cpu_[run.benchmark_name()] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // Speed as a share of the limit's: 100 % is as fast as the bare stores.
    void print_summary() const {
        struct Pair {
            const char* name;
            const char* code;
            const char* limit;
        };
        const Pair pairs[] = {
            {"Lines", "BM_Frame/lines/iterations:3", "BM_StoreLimit/lines/iterations:3"},
            {"Boxes", "BM_Frame/boxes/iterations:3", "BM_StoreLimit/boxes/iterations:3"},
            {"Crosshatch", "BM_Frame/crosshatch/iterations:3",
             "BM_StoreLimit/crosshatch/iterations:3"},
            {"Webs", "BM_Frame/webs/iterations:3", "BM_StoreLimit/webs/iterations:3"},
            {"random lines", "BM_DrawLine", "BM_BareStoreLines"},
            {"random boxes", "BM_DrawBox", "BM_BareStoreBoxes"},
        };
        std::printf("\n%-17s %14s %14s %9s\n", "against the limit", "code", "limit", "of limit");
        for (const Pair& p : pairs) {
            const auto code = cpu_.find(p.code), limit = cpu_.find(p.limit);
            if (code == cpu_.end() || limit == cpu_.end() || code->second <= 0) continue;
            // CPU nanoseconds per iteration, shown in milliseconds.
            std::printf("%-17s %11.3f ms %11.3f ms %7.0f %%\n", p.name, code->second / 1e6,
                        limit->second / 1e6, 100.0 * limit->second / code->second);
        }
    }

private:
    std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::AddCustomContext("build", CORVANE_BENCH_BUILD);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_summary();
    benchmark::Shutdown();
    return 0;
}
