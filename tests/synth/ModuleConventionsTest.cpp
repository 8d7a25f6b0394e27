#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "dsp/Amplifier.hpp"
#include "dsp/v2/Envelope.hpp"
#include "synth/cendrova/module/ModuleConventions.hpp"
#include "synth/cendrova/module/VoiceProcessor.hpp"
#include "tests/synth/EngineRig.hpp"
#include "tests/synth/ModuleRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Cendrova::Module;
using Drevik::Test::ModuleRig;

TEST(ModuleConventions, EngineVersionIsTheMasterParameterOfTheSameManager) {
    ParameterManager manager{"Product", 2};
    Cendrova::Parameters parameters{&manager};
    EXPECT_EQ(engineVersion(parameters), 0u);  // before the engine made its master parameters
    Parameter_UInt version{&manager,
                           1180,
                           "Audio Engine Version",
                           "AUDIO_ENGINE_VERSION",
                           0,
                           0,
                           100,
                           Parameter::Options::HIDDEN_FROM_HOST,
                           SerializeWhat::SOUND,
                           0};
    for (unsigned v : {1u, 2u, 0u}) {
        ModuleRig::set(version, v);
        EXPECT_EQ(engineVersion(parameters), v);
    }
}

// Inside an instrument the modules take the version it read once at the start of the block, and
// sound exactly as modules that read the parameter themselves.
TEST(ModuleConventions, ModulesInAnInstrumentFollowTheVersionItReadForTheBlock) {
    Drevik::Test::EngineRig<Drevik::Test::ProductEngine> engine;
    Cendrova::Instrument& instrument = engine.engine.productInstrument();
    Cendrova::Parameters& parameters = engine.engine.parameters;
    // Envelopes whose course depends on the version.
    ModuleRig::set(parameters.osc1.LEVEL_ENV_D, 0.3f);
    ModuleRig::set(parameters.amp.AMP_ENV_S, 0.5f);
    ModuleRig::set(parameters.filter1.FREQ, 0.5f);
    ModuleRig::set(parameters.filter1.FREQ_ENV, 0.8f);
    Parameter* version = engine.engine.parameterManager().getParameter(1180);
    ASSERT_NE(version, nullptr);
    for (unsigned v : {1u, 2u, 7u}) {
        SCOPED_TRACE(v);
        const unsigned before = instrument.blockEngineVersion();
        version->setConcreteValue(float(v), ParameterObserver::TOKEN_HOST);
        EXPECT_EQ(engineVersion(&instrument, parameters), before);  // until the next block starts
        engine.render();
        EXPECT_EQ(instrument.blockEngineVersion(), v);
        EXPECT_EQ(engineVersion(&instrument, parameters), engineVersion(parameters));

        Cendrova::Module::VoiceProcessor inside, alone;
        const iVoice::NoteInformation note = ModuleRig::noteAt(57.0f, 100);
        inside.noteOn(&instrument, VoicingType::Poly, 57, 57, 100, 0, parameters);
        alone.noteOn(nullptr, VoicingType::Poly, 57, 57, 100, 0, parameters);
        std::vector<float> insideL(256), insideR(256), aloneL(256), aloneR(256);
        for (int block = 0; block < 40; ++block) {
            inside.process(insideL.data(), insideR.data(), 256, ModuleRig::SAMPLE_RATE, Clock{}, note,
                           AudioQuality::Normal, &instrument, parameters);
            alone.process(aloneL.data(), aloneR.data(), 256, ModuleRig::SAMPLE_RATE, Clock{}, note,
                          AudioQuality::Normal, nullptr, parameters);
            ASSERT_EQ(insideL, aloneL) << block;
            ASSERT_EQ(insideR, aloneR) << block;
        }
    }
}

TEST(ModuleConventions, AnAmountOfZeroSelectsTheFirstSource) {
    EXPECT_EQ(selectSource(0.0f, 1.0f, 2.0f), 1.0f);
    EXPECT_EQ(selectSource(-0.1f, 1.0f, 2.0f), 1.0f);
    EXPECT_EQ(selectSource(0.1f, 1.0f, 2.0f), 2.0f);
}

TEST(ModuleConventions, EnvelopeTimeLawOfBothEngineVersions) {
    const EnvelopeTimeLaw current(2), older(1), none(0);
    EXPECT_FLOAT_EQ(EnvelopeTimeLaw::attack(0.5f), 1.25f);  // attacks are never scaled
    EXPECT_FLOAT_EQ(EnvelopeTimeLaw::sustain(-0.5f), -0.25f);
    // Decays and releases last 1.3 times longer from version 2 on (and without a version).
    for (const EnvelopeTimeLaw* law : {&current, &none}) {
        EXPECT_FLOAT_EQ(law->decay(0.5f), 1.6445f);
        EXPECT_FLOAT_EQ(law->release(0.0f), 0.0065f);
    }
    EXPECT_FLOAT_EQ(older.decay(0.5f), 1.265f);
    EXPECT_FLOAT_EQ(older.release(0.0f), 0.005f);

    // Version 1 falls in a straight line; later ones curve, so halfway down the level differs.
    const float sampleRate = 1000.0f;
    auto halfwayDown = [&](const EnvelopeTimeLaw& law) {
        DSPv2::ADSR envelope;
        envelope.setADSR(0.0f, 1.0f, 0.0f, 1.0f, law.curve);
        envelope.noteOn(VoicingType::Poly);
        std::vector<float> out(500);
        envelope.process(out.data(), 500, sampleRate);
        return out.back();
    };
    EXPECT_NEAR(halfwayDown(older), 0.5f, 0.01f);
    EXPECT_GT(std::fabs(halfwayDown(current) - 0.5f), 0.05f);
}

// Every version but 1 multiplies each sample by the squared envelope; version 1 folds the
// squared end level into the block gain.
TEST(ModuleConventions, LevelEnvelopeApplication) {
    const float sampleRate = 1000.0f;
    for (unsigned version : {2u, 1u}) {
        SCOPED_TRACE(version);
        DSP::Amplifier amplifier;
        DSPv2::ADSR envelope;
        envelope.setADSR(0.1f, 0.0f, 1.0f, 0.0f, 0.0f);  // a straight 100-sample attack
        envelope.noteOn(VoicingType::Poly);
        std::vector<float> buffer, in(50, 1.0f), out(50);
        applyLevelEnvelope(out.data(), in.data(), 50, sampleRate, 0.5f, version, amplifier, envelope, buffer);
        // The attack's straight line stands at i / 98 at sample i: the block ends at half level.
        if (version == 1) {
            EXPECT_FLOAT_EQ(out[10], out[40]);  // one gain for the block
            EXPECT_NEAR(out[49], 0.5f * 0.25f, 1e-6f);
        } else {
            for (unsigned i : {10u, 25u, 49u}) {
                const float level = float(i) / 98.0f;
                EXPECT_NEAR(out[i], 0.5f * level * level, 1e-6f) << i;
            }
        }
    }
}

// A level envelope that holds one level gives exactly the samples of one drawn sample by
// sample: through an attack into sustain, a sustain change while held, a gain change, the
// release to its end and the idle envelope, at sustain 1 and below.
TEST(ModuleConventions, AHeldLevelEnvelopeGivesTheSamplesOfADrawnOne) {
    struct Step {
        unsigned n;
        float sustain;
        float gain;
        bool release = false;
    };
    for (float sustain : {1.0f, 0.5f, -0.75f}) {
        SCOPED_TRACE(sustain);
        const Step steps[] = {{64, sustain, 0.7f},  {64, sustain, 0.7f}, {200, sustain, 0.7f},
                              {64, sustain, 0.7f},  {1, sustain, 0.7f},  {64, sustain, 0.3f},
                              {64, sustain, 0.3f},  {64, 0.25f, 0.3f},   {64, 0.25f, 0.3f},
                              {64, sustain, 0.3f},  {64, sustain, 0.3f}, {64, sustain, 0.3f, true},
                              {200, sustain, 0.3f}, {64, sustain, 0.3f}, {64, sustain, 0.3f}};
        DSP::Amplifier amplifier, drawnAmplifier;
        DSPv2::ADSR envelope, drawn;
        std::vector<float> buffer, levels(256), in(256), out(256), expected(256);
        for (std::size_t i = 0; i < in.size(); ++i) in[i] = std::sin(0.37f * float(i)) * 0.9f;
        for (DSPv2::ADSR* e : {&envelope, &drawn}) e->noteOn(VoicingType::Poly);
        int held = 0;
        for (std::size_t k = 0; k < std::size(steps); ++k) {
            const Step& s = steps[k];
            for (DSPv2::ADSR* e : {&envelope, &drawn}) {
                e->setADSR(0.05f, 0.05f, s.sustain, 0.1f, 0.0f);
                if (s.release) e->noteOff();
            }
            held += envelope.steadyLevel().has_value();
            applyLevelEnvelope(out.data(), in.data(), s.n, 1000.0f, s.gain, 2, amplifier, envelope, buffer);
            drawn.process(levels.data(), s.n, 1000.0f);
            drawnAmplifier.process(expected.data(), in.data(), s.n, s.gain);
            for (unsigned i = 0; i < s.n; ++i) {
                ASSERT_EQ(std::bit_cast<std::uint32_t>(out[i]),
                          std::bit_cast<std::uint32_t>(expected[i] * (levels[i] * levels[i])))
                    << k << ", " << i;
            }
        }
        EXPECT_GE(held, 6);
    }
}

// A block the amplifier clears only moves the envelope on, exactly as far as a sounding one.
TEST(ModuleConventions, ASilentLevelEnvelopeBlockStillAdvancesTheEnvelope) {
    DSP::Amplifier silentAmplifier, soundingAmplifier;
    DSPv2::ADSR silent, sounding;
    for (DSPv2::ADSR* envelope : {&silent, &sounding}) {
        envelope->setADSR(0.1f, 0.2f, 0.5f, 0.1f, 0.3f);
        envelope->noteOn(VoicingType::Poly);
    }
    std::vector<float> buffer, in(64, 1.0f), out(64, 7.0f), other(64);
    for (int block = 0; block < 5; ++block) {
        applyLevelEnvelope(out.data(), in.data(), 64, 1000.0f, 0.0f, 2, silentAmplifier, silent, buffer);
        applyLevelEnvelope(other.data(), in.data(), 64, 1000.0f, 0.5f, 2, soundingAmplifier, sounding, buffer);
        EXPECT_EQ(out, std::vector<float>(64, 0.0f));
        EXPECT_EQ(silent.level(), sounding.level()) << block;
    }
    // From silence, the next gain ramps in as before.
    applyLevelEnvelope(out.data(), in.data(), 64, 1000.0f, 0.5f, 2, silentAmplifier, silent, buffer);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_GT(out[63], 0.0f);
}

TEST(ModuleConventions, TheCutoffLawSpansTenOctaves) {
    EXPECT_NEAR(cutoffToNormalizedFrequency(0.0f, 44100.0f) * 22050.0f, 32.703f, 0.01f);
    EXPECT_NEAR(cutoffToNormalizedFrequency(0.5f, 44100.0f) * 22050.0f, 1046.5f, 0.1f);
    EXPECT_EQ(cutoffToNormalizedFrequency(0.95f, 44100.0f), 1.0f);
    EXPECT_EQ(cutoffToNormalizedFrequency(-1.0f, 44100.0f), cutoffToNormalizedFrequency(0.0f, 44100.0f));
}

}  // namespace
