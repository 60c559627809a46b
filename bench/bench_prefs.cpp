// One end-of-frame commit of the preference store after 1 and after 100 writes.
#include "platform/prefs/player_prefs.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace platform;

namespace {

void BM_FrameCommit(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("inkpass-bench-prefs-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    if (!PlayerPrefs::open(dir)) {
        state.SkipWithError("cannot open a store");
        return;
    }
    std::vector<std::string> keys;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) {
        keys.push_back("key" + std::to_string(i));
    }
    // A store the size the game keeps, so commits update rows rather than only insert.
    for (const auto& key : keys) {
        PlayerPrefs::setInt(key, 0);
    }
    PlayerPrefs::setString("brushlist", "0|1|2|3|4|5|6|7|8");
    PlayerPrefs::save();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const auto& key : keys) {
            PlayerPrefs::setInt(key, frame);
        }
        benchmark::DoNotOptimize(PlayerPrefs::save());
    }
    PlayerPrefs::close();
    std::filesystem::remove_all(dir);
}

} // namespace

BENCHMARK(BM_FrameCommit)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
