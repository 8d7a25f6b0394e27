/*
 * Checks that whole parameter groups can be copied or swapped through their own methods. The
 * fixture builds a real manager and parameter set with a recorder listening, so a test can look
 * both at the values left behind and at the notifications sent on the way. Tests first move a
 * group away from its defaults, then copy or swap, then compare the id ranges of the two groups.
 * The recorder also hears the preparing changes, so its list has to be cleared before the step
 * under test.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/ParameterManager.hpp"
#include "synth/cendrova/Parameters.hpp"

namespace {

using namespace Drevik;
using Drevik::Cendrova::Parameters;

constexpr auto SCREEN = ParameterObserver::TOKEN_SCREEN_COMMAND;
constexpr auto PLAIN = AutomationEventType::NO_GESTURE;

struct Recorder : ParameterObserver {
    void didChangeParam(const Parameter* parameter, Token token, AutomationEventType type) override {
        changes.push_back({parameter->id(), token, type});
    }
    struct Change {
        int id;
        Token token;
        AutomationEventType type;
    };
    std::vector<Change> changes;
};

struct Groups : ::testing::Test {
    // The recorder listens from construction on, and the destructor body takes it off again while
    // the manager and the recorder both still exist, since members are destroyed only after that
    // body has run.
    Groups() { manager.addObserver(&recorder); }
    ~Groups() override { manager.removeObserver(&recorder); }

    // Normalised values of every parameter in an id range.
    std::map<int, float> values(int first, int last) const {
        std::map<int, float> result;
        for (const auto& [id, parameter] : manager.getParameterMap()) {
            // Keys are offsets from the start of the range, so two groups of the same shape
            // compare equal: 11180 and 11280 both land on key 80.
            if (id >= first && id <= last) result[id - first] = parameter->normalizedValue();
        }
        return result;
    }

    // Each value differs from its default, for example 17 against 0 for the type, so a copy that
    // missed one would show.
    void shapeFirstOscillator() {
        parameters.osc1.TYPE.setValue(17u, SCREEN, PLAIN);
        parameters.osc1.PITCH_OCT.setValue(-2, SCREEN, PLAIN);
        parameters.osc1.PITCH_SEM.setValue(7, SCREEN, PLAIN);
        parameters.osc1.P2.setValue(-0.25f, SCREEN, PLAIN);
        parameters.osc1.LEVEL_ENV_D.setValue(0.3f, SCREEN, PLAIN);
    }

    ParameterManager manager{"Product", 2};
    Parameters parameters{&manager};
    Recorder recorder;
};

TEST_F(Groups, CopyWritesEveryOscillatorParameterWithTheScreenToken) {
    shapeFirstOscillator();
    recorder.changes.clear();
    parameters.osc2.copy(parameters.osc1, SCREEN);
    EXPECT_EQ(values(11200, 11299), values(11100, 11199));
    EXPECT_EQ(parameters.osc2.TYPE.concreteValue(), 17.0f);
    EXPECT_EQ(parameters.osc2.PITCH_OCT.concreteValue(), -2.0f);
    EXPECT_EQ(parameters.osc2.PITCH_SEM.concreteValue(), 7.0f);
    // Only what differed notified: the five shaped values and the levels (0.7 against 0).
    std::vector<int> ids;
    for (const auto& change : recorder.changes) {
        ids.push_back(change.id);
        EXPECT_EQ(change.token, SCREEN);
        EXPECT_EQ(change.type, PLAIN);
    }
    // The expected order is ascending by id, not the order of shaping, which set both pitch values
    // before P2.
    EXPECT_EQ(ids, (std::vector<int>{11200, 11220, 11280, 11281, 11290, 11293}));

    recorder.changes.clear();
    parameters.osc2.copy(parameters.osc1, SCREEN);
    EXPECT_TRUE(recorder.changes.empty());
}

TEST_F(Groups, SwapExchangesAndSwappingTwiceRestores) {
    shapeFirstOscillator();
    parameters.filter2.TYPE.setValue(4u, SCREEN, PLAIN);
    parameters.filter2.RESONANCE.setValue(0.8f, SCREEN, PLAIN);
    parameters.env1.POSITIVE.setValue(false, SCREEN, PLAIN);
    parameters.env2.R.setValue(0.9f, SCREEN, PLAIN);
    // Snapshots are taken after shaping and before the first swap; they serve as the expected
    // values for both rounds.
    const auto osc1 = values(11100, 11199), osc2 = values(11200, 11299);
    const auto flt1 = values(15100, 15199), flt2 = values(15200, 15299);
    const auto env1 = values(13100, 13199), env2 = values(13200, 13299);

    parameters.osc1.swap(parameters.osc2, SCREEN);
    parameters.filter1.swap(parameters.filter2, SCREEN);
    parameters.env1.swap(parameters.env2, SCREEN);
    EXPECT_EQ(values(11100, 11199), osc2);
    EXPECT_EQ(values(11200, 11299), osc1);
    EXPECT_EQ(values(15100, 15199), flt2);
    EXPECT_EQ(values(15200, 15299), flt1);
    EXPECT_EQ(values(13100, 13199), env2);
    EXPECT_EQ(values(13200, 13299), env1);
    EXPECT_TRUE(parameters.env1.POSITIVE.normalizedValue() > 0.0f);
    EXPECT_FALSE(parameters.env2.POSITIVE.normalizedValue() > 0.0f);

    parameters.osc1.swap(parameters.osc2, SCREEN);
    // Here the second filter is the one that swaps, which shows that either side may start the
    // exchange.
    parameters.filter2.swap(parameters.filter1, SCREEN);
    parameters.env1.swap(parameters.env2, SCREEN);
    EXPECT_EQ(values(11100, 11199), osc1);
    EXPECT_EQ(values(15200, 15299), flt2);
    EXPECT_EQ(values(13100, 13199), env1);
}

TEST_F(Groups, LfoDisplayOutputsKeepTheirValues) {
    parameters.lfo1.RATE.setValue(0.9f, SCREEN, PLAIN);
    parameters.lfo1.KEY_SYNC.setValue(true, SCREEN, PLAIN);
    // Each LFO gets a different output set, so a value leaking in either direction would be
    // noticed: the copy must leave 0 on the second LFO's OUTPUT_1, not 0.6.
    parameters.lfo1.OUTPUT_1.setValue(0.6f, ParameterObserver::TOKEN_ENGINE_METER, PLAIN);
    parameters.lfo2.OUTPUT_2.setValue(0.2f, ParameterObserver::TOKEN_ENGINE_METER, PLAIN);
    parameters.lfo2.copy(parameters.lfo1, SCREEN);
    EXPECT_FLOAT_EQ(parameters.lfo2.RATE.normalizedValue(), 0.9f);
    EXPECT_TRUE(parameters.lfo2.KEY_SYNC.normalizedValue() > 0.0f);
    EXPECT_FLOAT_EQ(parameters.lfo2.OUTPUT_1.normalizedValue(), 0.0f);
    parameters.lfo1.swap(parameters.lfo2, SCREEN);
    EXPECT_FLOAT_EQ(parameters.lfo1.OUTPUT_1.normalizedValue(), 0.6f);
    EXPECT_FLOAT_EQ(parameters.lfo2.OUTPUT_2.normalizedValue(), 0.2f);
}

}  // namespace
