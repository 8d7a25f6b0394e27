#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "synth/cendrova/module/VoiceProcessor.hpp"
#include "tests/support/Sound.hpp"
#include "tests/synth/ModuleRig.hpp"
#include "tests/synth/VoiceRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Cendrova::Module;
using Drevik::Test::ModuleRig;

constexpr float SR = ModuleRig::SAMPLE_RATE;

// One voice playing one note with the parameter set's values.
struct Voice : ::testing::Test, Drevik::Test::VoiceRig {};

TEST_F(Voice, TheFreshParameterSetSoundsTheFirstOscillatorCentred) {
    EXPECT_FALSE(voice.isActive());
    noteOn();
    EXPECT_TRUE(voice.isActive());
    render(4);
    const std::vector<float> out = render(64);
    ASSERT_TRUE(Drevik::Test::allFinite(out));
    EXPECT_EQ(left, right);
    EXPECT_GT(Drevik::Test::rms(out), 0.01f);
    EXPECT_LT(Drevik::Test::peak(out), 1.0f);
    EXPECT_NEAR(Drevik::Test::peakFrequency(out, SR, 50.0), 220.0, 1.0);
    EXPECT_EQ(voice.oscillator1().imple().type(), 0);
    EXPECT_EQ(voice.noise().imple().type(), 0);
    EXPECT_EQ(voice.filter1().imple().type(), 0);
}

// The filter paths each source takes in a routing: "" direct, "1" through filter 1, "2"
// through filter 2, "12" through both in series.
struct Wiring {
    int routing;
    std::set<std::string> o1, o2, n;
};

const Wiring WIRINGS[] = {
    {0, {"1"}, {"2"}, {"2"}},
    {1, {"1"}, {"1"}, {"2"}},
    {2, {"1"}, {"2"}, {""}},
    {3, {"1"}, {""}, {"2"}},
    {4, {"12"}, {"12"}, {"12"}},
    {5, {"12"}, {"12"}, {"2"}},
    {6, {"12"}, {"12"}, {""}},
    {7, {"2"}, {"12"}, {"12"}},
    {8, {""}, {"12"}, {"12"}},
    {9, {"12"}, {""}, {""}},
    {10, {"12"}, {"2"}, {"2"}},
    {11, {""}, {""}, {"12"}},
    {12, {"2"}, {"2"}, {"12"}},
    {13, {"1", "2"}, {"1", "2"}, {"1", "2"}},
    {14, {"1", "2"}, {"1", "2"}, {""}},
    {15, {""}, {"1", "2"}, {"1", "2"}},
    {16, {"1", "2"}, {"2"}, {""}},
    {17, {""}, {"1"}, {"1", "2"}},
    {18, {"12"}, {"2"}, {""}},
    {19, {""}, {"2"}, {"12"}},
};

// A source is heard when one of its paths has every filter on it open.
bool heard(const std::set<std::string>& paths, bool open1, bool open2) {
    for (const std::string& path : paths) {
        const bool blocked =
            (path.find('1') != std::string::npos && !open1) || (path.find('2') != std::string::npos && !open2);
        if (!blocked) return true;
    }
    return false;
}

struct Routing : Voice, ::testing::WithParamInterface<Wiring> {};

// Each source alone, with each filter open or shut (a low pass at its lowest corner): the
// source is heard exactly where the routing wires it through open filters.
TEST_P(Routing, WiresTheSourcesThroughItsFilters) {
    const Wiring& w = GetParam();
    ModuleRig::set(p.GLOVAL_ROUTER_ID, unsigned(w.routing));
    ModuleRig::set(p.noise.NOISE_P1, 1.0f);
    ModuleRig::set(p.filter1.DRIVE, 0.0f);
    ModuleRig::set(p.filter2.DRIVE, 0.0f);
    ModuleRig::set(p.osc2.PITCH_SEM, 7);  // apart from the first oscillator
    Parameter_UFloat* levels[] = {&p.osc1.LEVEL, &p.osc2.LEVEL, &p.noise.NOISE_LEVEL};
    const char* names[] = {"O1", "O2", "N"};
    const std::set<std::string>* paths[] = {&w.o1, &w.o2, &w.n};
    for (int source = 0; source < 3; ++source) {
        for (int k = 0; k < 3; ++k) ModuleRig::set(*levels[k], k == source ? 1.0f : 0.0f);
        float reference = 0.0f;
        for (int config = 0; config < 4; ++config) {
            const bool open1 = config == 0 || config == 2;
            const bool open2 = config == 0 || config == 1;
            SCOPED_TRACE(std::string(names[source]) + ", filter 1 " + (open1 ? "open" : "shut") + ", filter 2 " +
                         (open2 ? "open" : "shut"));
            ModuleRig::set(p.filter1.FREQ, open1 ? 1.0f : 0.0f);
            ModuleRig::set(p.filter2.FREQ, open2 ? 1.0f : 0.0f);
            voice.kill();
            noteOn();
            render(2);
            const std::vector<float> out = render(8);
            ASSERT_TRUE(Drevik::Test::allFinite(out));
            // The high-frequency level leaves out what a shut low pass still lets through far
            // below the tones.
            const float level = Drevik::Test::differenceRms(out);
            if (config == 0) {
                reference = level;
                ASSERT_GT(level, 1e-4f);
                continue;
            }
            const double relative = Drevik::Test::toDecibels(level / reference);
            if (heard(*paths[source], open1, open2)) {
                EXPECT_GT(relative, -7.0);
            } else {
                EXPECT_LT(relative, -30.0);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllTwenty, Routing, ::testing::ValuesIn(WIRINGS),
                         [](const ::testing::TestParamInfo<Wiring>& info) {
                             return "routing" + std::to_string(info.param.routing);
                         });

// Routing 16 feeds the first oscillator to both filters; with equal filters it comes out twice.
TEST_F(Voice, RoutingSixteenSumsTheFirstOscillatorThroughBothFilters) {
    ModuleRig::set(p.filter1.FREQ, 0.7f);
    ModuleRig::set(p.filter2.FREQ, 0.7f);
    noteOn();
    render(4);
    const float once = Drevik::Test::rms(render(16));  // routing 0: filter 1 alone
    ModuleRig::set(p.GLOVAL_ROUTER_ID, 16u);
    voice.kill();
    noteOn();
    render(4);
    EXPECT_NEAR(Drevik::Test::rms(render(16)) / once, 2.0f, 0.01f);
}

// Routing 17 feeds the noise to both filters, once mixed with the second oscillator. The two
// renders get different stretches of the shared noise: broadband noise measures its level
// within about 0.3% in 100 blocks, the default low-passed one only within 2%.
TEST_F(Voice, RoutingSeventeenSendsTheNoiseThroughBothFilters) {
    ModuleRig::set(p.osc1.LEVEL, 0.0f);
    ModuleRig::set(p.noise.NOISE_LEVEL, 1.0f);
    ModuleRig::set(p.noise.NOISE_P1, 1.0f);
    ModuleRig::set(p.GLOVAL_ROUTER_ID, 3u);  // the noise through filter 2 alone
    noteOn();
    render(4);
    const float once = Drevik::Test::rms(render(100));
    ModuleRig::set(p.GLOVAL_ROUTER_ID, 17u);
    voice.kill();
    noteOn();
    render(4);
    EXPECT_NEAR(Drevik::Test::rms(render(100)) / once, 2.0f, 0.1f);
}

TEST_F(Voice, ReleaseEndsTheVoiceAndKillSilencesItAtOnce) {
    noteOn();
    render(20);
    voice.noteOff(57, 64, 0, p);
    EXPECT_TRUE(voice.isActive());
    // Amplifier release: 1.3 x (10 x 0.1^3 + 0.005) s, about 5 blocks.
    std::vector<float> out = render(3);
    EXPECT_TRUE(voice.isActive());
    EXPECT_GT(Drevik::Test::peak(out), 0.0f);
    render(3);
    EXPECT_FALSE(voice.isActive());
    EXPECT_EQ(Drevik::Test::peak(render(2)), 0.0f);

    noteOn();
    EXPECT_GT(Drevik::Test::peak(render(4)), 0.0f);
    voice.kill();
    EXPECT_FALSE(voice.isActive());
    EXPECT_EQ(Drevik::Test::peak(render(1)), 0.0f);
    noteOn();
    EXPECT_GT(Drevik::Test::peak(render(2)), 0.0f);
}

// Poly restarts the envelopes, MonoRetrigger restarts them from where they are, Legato lets
// them run on.
TEST_F(Voice, VoicingDecidesWhatANewNoteRestarts) {
    ModuleRig::set(p.amp.AMP_ENV_A, 0.5f);  // a 1.25 s attack
    const auto levelAfter = [&](VoicingType voicing) {
        voice.kill();
        noteOn();
        render(100);  // about half a second into the attack
        const float before = Drevik::Test::rms(render(4));
        noteOn(voicing);
        return Drevik::Test::rms(render(4)) / before;
    };
    EXPECT_LT(levelAfter(VoicingType::Poly), 0.1f);
    EXPECT_GT(levelAfter(VoicingType::Legato), 1.0f);
    EXPECT_GT(levelAfter(VoicingType::MonoRetrigger), 1.0f);
}

TEST_F(Voice, RoutingChangesTakeEffectAtTheNextBlock) {
    ModuleRig::set(p.filter1.FREQ, 0.0f);  // routing 0: the first oscillator through filter 1, shut
    noteOn();
    render(4);
    const float shut = Drevik::Test::rms(render(2));
    ModuleRig::set(p.GLOVAL_ROUTER_ID, 8u);  // the first oscillator straight out
    EXPECT_GT(Drevik::Test::toDecibels(Drevik::Test::rms(render(1)) / shut), 30.0);
}

// A longer block than any before grows every buffer; shorter ones reuse them.
TEST_F(Voice, BlocksOfAnyLengthRenderFiniteSound) {
    voice.reserve(512);
    noteOn();
    for (unsigned n : {64u, 4096u, 1u, 17u, 512u, 3u, 8192u}) {
        const std::vector<float> out = render(2, n);
        ASSERT_EQ(out.size(), 2u * n);
        EXPECT_TRUE(Drevik::Test::allFinite(out)) << n;
        EXPECT_EQ(left, right);
    }
    EXPECT_GT(Drevik::Test::rms(render(4, 1024)), 0.01f);
}

// What the first note would build is built when render resources are allocated.
TEST_F(Voice, PreparedTypesAreThoseSetBeforeTheFirstNote) {
    ModuleRig::set(p.osc1.TYPE, 10u);
    ModuleRig::set(p.osc2.TYPE, 3u);
    ModuleRig::set(p.noise.NOISE_TYPE, 4u);
    ModuleRig::set(p.filter1.TYPE, 1u);
    ModuleRig::set(p.filter2.TYPE, 6u);
    voice.reserve(512);
    voice.prepareTypes(p);
    EXPECT_EQ(voice.oscillator1().imple().type(), 10);
    EXPECT_EQ(voice.oscillator2().imple().type(), 3);
    EXPECT_EQ(voice.noise().imple().type(), 4);
    EXPECT_EQ(voice.filter1().imple().type(), 1);
    EXPECT_EQ(voice.filter2().imple().type(), 6);
    const Cendrova::Module::Oscillator::Imple* prepared = &voice.oscillator1().imple();
    noteOn();
    render(2);
    EXPECT_EQ(&voice.oscillator1().imple(), prepared) << "the first note built its oscillator again";
}

}  // namespace
