// Test entry point: the log goes to a capture sink (shown on failure through the fixtures) instead of stderr.
#include <gtest/gtest.h>

#include "support/engine_fixture.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    engine::Debug::SetSinks({testsupport::GlobalLog()});
    return RUN_ALL_TESTS();
}
