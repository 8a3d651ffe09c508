// One libFuzzer program; SLIDEMAZE_FUZZ_TARGET names the target it runs (see fuzz_targets.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz::SLIDEMAZE_FUZZ_TARGET(data, size);
}
