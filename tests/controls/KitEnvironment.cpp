#include <gtest/gtest.h>

#include "tests/controls/KitFixtures.hpp"

namespace Drevik::Test {
namespace {

// The kit's classes are known to the registry before any test, as a program registers them at
// start-up, so actions sent to controls made in code find their methods.
class KitClasses : public ::testing::Environment {
public:
    void SetUp() override { registerKitClasses(); }
};

const auto* const kKitClasses = ::testing::AddGlobalTestEnvironment(new KitClasses);

}  // namespace
}  // namespace Drevik::Test
