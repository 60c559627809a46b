// Every input committed under fuzz/corpus (seeds, and each crash a fuzzer found, kept as a
// regression) goes through its target again, under the sanitizers of this build.
#include "targets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class CorpusReplay : public ::testing::TestWithParam<inkpassfuzz::Target> {};

// Takes the files directly in the target's folder and skips subfolders. A missing folder gives an
// empty list, which the test reports as a failure.
std::vector<fs::path> inputsOf(const std::string& target) {
    std::vector<fs::path> files;
    const fs::path folder = fs::path(INKPASS_FUZZ_CORPUS) / target;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
    }
    // The directory iterator promises no order, so sorting makes each run replay the inputs in the
    // same sequence.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TEST_P(CorpusReplay, EveryCommittedInputRunsCleanly) {
    const inkpassfuzz::Target& target = GetParam();
    const auto files = inputsOf(target.name);
    ASSERT_FALSE(files.empty()) << "no seeds under fuzz/corpus/" << target.name;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        // Binary mode keeps the bytes exactly as committed, with no newline translation. An empty
        // file reaches the target with size 0.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        const std::string bytes = std::move(read).str();
        EXPECT_EQ(target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

// Target names become part of the test names, so they must be unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(inkpassfuzz::targets()),
                         [](const auto& each) { return std::string(each.param.name); });
