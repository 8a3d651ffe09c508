// The fuzz targets: each takes one input as the game would read it from a file and must neither crash, nor
// hang, nor break the property it checks. The libFuzzer programs of the fuzz build call them, and the test
// suite runs them over the seeds and over every input a fuzzer has ever found (tests/data/fuzz).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// A level asset read as the loader reads it, rendered as a text map and built into a live level that then
// runs for a few frames.
int LevelAsset(const uint8_t* data, size_t size);
// The text read as each of the four save records; whatever reads must save and read back as itself.
int SaveRecords(const uint8_t* data, size_t size);
// An input script read as --input reads it.
int InputScript(const uint8_t* data, size_t size);
// A level text map converted to an asset; the map it renders must convert back to the same asset.
int LevelTextMap(const uint8_t* data, size_t size);

// Once per process, before the first input: type registries, and a quiet log.
void Setup();

struct Target {
    const char* name;  // also the folder of its regression inputs, tests/data/fuzz/<name>
    int (*run)(const uint8_t*, size_t);
    std::vector<std::string> seeds;  // folders of seed inputs, relative to the source tree: the shipped files
};
const std::vector<Target>& Targets();

}  // namespace fuzz
