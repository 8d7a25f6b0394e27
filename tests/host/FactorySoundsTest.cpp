/*
 * Checks the factory sounds in two ways. The first test writes them to a folder and takes each
 * document through a second engine and back to text, which has to come out unchanged. The second
 * puts each sound into one engine and collects which oscillator types, filters, routings and
 * effects the set uses, then asks for breadth.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/Filesystem.hpp"
#include "host/EngineHost.hpp"
#include "host/FactorySounds.hpp"
#include "tests/support/Sound.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Host;

// Drops the fraction, so that type numbers can be kept in a set and compared exactly.
unsigned concrete(const Parameter& parameter) { return static_cast<unsigned>(parameter.concreteValue()); }

TEST(FactorySounds, EveryDocumentReadsBackIntoTheSameSound) {
    Drevik::Test::TemporaryHome home;
    const std::filesystem::path folder = home.path() / "Factory";
    writeFactorySounds(folder);
    ASSERT_GE(factorySounds().size(), 12u);

    EngineHost writer, reader;
    std::set<std::string> names;
    for (const FactorySound& sound : factorySounds()) {
        // A repeated name would make two sounds share one file, so the insert has to succeed.
        EXPECT_TRUE(names.insert(sound.name).second) << sound.name;
        const auto [read, text] =
            filesystem::readTextFromFile((folder / (sound.name + ".cendrova_snd")).string(), false);
        ASSERT_TRUE(read) << sound.name;
        EXPECT_EQ(text, factorySoundDocument(writer.engine(), sound));
        // One reader takes every sound in turn, so it is initialised before each.
        reader.engine().initialize(SerializeWhat::SOUND_PRESET, SerializeWhere::FILE);
        ASSERT_TRUE(reader.engine().deserialize(SerializeWhat::SOUND_PRESET, text, SerializeWhere::FILE)) << sound.name;
        EXPECT_EQ(reader.engine().serialize(SerializeWhat::SOUND_PRESET, SerializeWhere::FILE), text) << sound.name;
    }
}

// What the factory list as a whole has to show of the instrument.
TEST(FactorySounds, ShowTheInstrumentsRange) {
    EngineHost host;
    Cendrova::AudioEngine& engine = host.engine();
    std::set<unsigned> oscillators, filters, routings;
    bool noise = false, delay = false, arpeggiator = false;
    for (const FactorySound& sound : factorySounds()) {
        // Called for what it leaves in engine: the text is dropped and the parameters are read
        // next.
        factorySoundDocument(engine, sound);
        const Cendrova::Parameters& p = engine.parameters;
        if (p.osc1.LEVEL.concreteValue() > 0.0f) oscillators.insert(concrete(p.osc1.TYPE));
        if (p.osc2.LEVEL.concreteValue() > 0.0f) oscillators.insert(concrete(p.osc2.TYPE));
        filters.insert(concrete(p.filter1.TYPE));
        filters.insert(concrete(p.filter2.TYPE));
        routings.insert(concrete(p.GLOVAL_ROUTER_ID));
        noise = noise || p.noise.NOISE_LEVEL.concreteValue() > 0.0f;
        delay = delay || p.delay.DELAY_SEND.concreteValue() > 0.0f;
        arpeggiator = arpeggiator || engine.commonParameters()->common.arpeggiator.concreteValue() > 0.0f;
    }
    // Looks at the smallest type not below low. With types 3 and 19, any(7, 17) finds 19 and
    // fails, while any(18, 22) succeeds.
    auto any = [&oscillators](unsigned low, unsigned high) {
        return oscillators.lower_bound(low) != oscillators.end() && *oscillators.lower_bound(low) <= high;
    };
    EXPECT_TRUE(any(0, 6) || any(24, 26)) << "virtual analogue";
    EXPECT_TRUE(any(7, 17)) << "FM";
    EXPECT_TRUE(any(18, 22)) << "physical models";
    EXPECT_TRUE(oscillators.count(23)) << "robot voice";
    EXPECT_GE(filters.size(), 4u);
    EXPECT_GE(routings.size(), 3u);
    EXPECT_TRUE(noise && delay && arpeggiator);
}

}  // namespace
