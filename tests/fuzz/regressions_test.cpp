// The fuzz targets over their seeds (the shipped files) and over the inputs fuzzers found: none may crash,
// hang or break its property again. A finding is kept by copying it to tests/data/fuzz/<target>/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

// Replays stored files through the fuzz targets as ordinary tests, one test instance for each
// entry of fuzz::Targets(). An instance gathers the target's seed folders and its folder of
// findings, then passes each file's bytes to target.run(), which must return 0.
class FuzzInputs : public ::testing::TestWithParam<fuzz::Target> {
protected:
    // gtest calls this once before the first instance, not once per target. Targets() is called
    // earlier, while the tests are being registered.
    static void SetUpTestSuite() { fuzz::Setup(); }
};

// A folder that can't be opened gives an empty list instead of an exception, and subfolders are
// not entered. Sorting is needed because directory order is unspecified.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file()) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST_P(FuzzInputs, SeedsAndFindingsPass) {
    const fuzz::Target& target = GetParam();
    const fs::path source = SLIDEMAZE_SOURCE_DIR;
    std::vector<fs::path> inputs;
    for (const std::string& seeds : target.seeds) {
        auto files = FilesIn(source / seeds);
        EXPECT_FALSE(files.empty()) << "no seeds in " << seeds;
        inputs.insert(inputs.end(), files.begin(), files.end());
    }
    // Unlike the seeds, findings may be absent, so an empty list is accepted here.
    auto found = FilesIn(source / "tests/data/fuzz" / target.name);
    inputs.insert(inputs.end(), found.begin(), found.end());
    for (const fs::path& input : inputs) {
        SCOPED_TRACE(input.string());
        std::ifstream in(input, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        const std::string bytes = text.str();
        EXPECT_EQ(target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzInputs, ::testing::ValuesIn(fuzz::Targets()),
                         [](const ::testing::TestParamInfo<fuzz::Target>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
