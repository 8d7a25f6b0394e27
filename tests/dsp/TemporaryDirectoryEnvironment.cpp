#include "tests/support/FreshTemporaryDirectory.hpp"

// The wavetable cache of every oscillator these tests build goes to a folder of their own.
[[maybe_unused]] static ::testing::Environment* const TEMPORARY_DIRECTORY =
    ::testing::AddGlobalTestEnvironment(new Drevik::Test::FreshTemporaryDirectory);
