// The product core hands itself to the installer of the editor's look once it is initialised.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "plugin/Core.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/plugin/AudioUnitRig.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik {
namespace {

// The cores the installer saw, and whether each had its engine by then.
struct InstallerRun {
    // Used only to compare identity; as a raw pointer it does not keep the core alive.
    const Drevik_Core* core;
    bool hadProductEngine;
};
// Kept outside the fixture because the installer is a free function, so each test has to start by
// clearing it.
std::vector<InstallerRun> installerRuns;

void recordInstallerRun(const std::shared_ptr<Drevik_Core>& core) {
    // The cast gives null both for a missing engine and for one of another type, so true means the
    // product's own engine was already there.
    installerRuns.push_back({core.get(), dynamic_cast<Cendrova::AudioEngine*>(core->audioEngine()) != nullptr});
}

class CoreLookInstallerTest : public ::testing::Test {
protected:
    CoreLookInstallerTest() { installerRuns.clear(); }
    ~CoreLookInstallerTest() override {
        // The installer is set on the class, not on one core, so it would otherwise carry over
        // into the next test.
        Core::setLookInstaller(nullptr);
        ::Drevik::Test::drainMainQueue();
    }
    ::Drevik::Test::TemporaryHome home;
};

TEST_F(CoreLookInstallerTest, EveryCoreRunsTheInstallerOnceItIsInitialised) {
    Core::setLookInstaller(&recordInstallerRun);
    const std::shared_ptr<Core> first = Drevik_Core::create<Core>();
    const std::shared_ptr<Core> second = Drevik_Core::create<Core>();
    ASSERT_TRUE(first && second);
    ASSERT_EQ(installerRuns.size(), 2u);
    EXPECT_EQ(installerRuns[0].core, first.get());
    EXPECT_EQ(installerRuns[1].core, second.get());
    EXPECT_TRUE(installerRuns[0].hadProductEngine);
}

TEST_F(CoreLookInstallerTest, ACoreWhoseInitialisationFailsInstallsNothing) {
    // Returning no engine makes initialisation fail, so create yields null and the installer must
    // not have run.
    class EnginelessProductCore : public Core {
    protected:
        std::unique_ptr<iAudioEngine> createAudioEngine() override { return nullptr; }
    };
    Core::setLookInstaller(&recordInstallerRun);
    EXPECT_EQ(Drevik_Core::create<EnginelessProductCore>(), nullptr);
    EXPECT_TRUE(installerRuns.empty());
}

TEST_F(CoreLookInstallerTest, WithoutAnInstallerTheCoreIsMadeAsBefore) {
    const std::shared_ptr<Core> core = Drevik_Core::create<Core>();
    ASSERT_TRUE(core);
    EXPECT_NE(core->audioEngine(), nullptr);
    // Holds only because the fixture's destructor resets the installer after each test.
    EXPECT_TRUE(installerRuns.empty());
}

}  // namespace
}  // namespace Drevik
