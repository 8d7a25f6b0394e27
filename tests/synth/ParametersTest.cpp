/*
 * Pins down the product's parameters against a hand-written table of ids, types, names, ranges and
 * defaults. One test walks that table and compares each row with what the manager has registered,
 * and another derives from it the exact text of a fresh sound document. The remaining tests cover
 * the binding of members to ids, display outputs that documents must not touch, clamping, removal
 * on destruction and the version converter. The table has to stay in id order, because the
 * document test compares it with the stored lines position by position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/ParameterManager.hpp"
#include "engine/TextSplit.hpp"
#include "synth/cendrova/Parameters.hpp"
#include "tests/synth/EngineRig.hpp"

namespace {

using namespace Drevik;
using Drevik::Cendrova::Parameters;
using Type = Parameter::Type;
using Options = Parameter::Options;

constexpr Type U = Type::UINT;
constexpr Type S = Type::SINT;
constexpr Type UF = Type::UFLOAT;
constexpr Type SF = Type::SFLOAT;
constexpr Type B = Type::BOOL;

// One row of the product's parameter vocabulary; values are concrete.
struct Expected {
    int id;
    Type type;
    std::string serialized;
    std::string display;
    // Concrete rather than normalised, with booleans written as 0 or 1; tests convert where they
    // need the normalised form.
    float defaultValue;
    float minimum;
    float maximum;
    bool displayOutput = false;  // hidden, never stored, notifies every 0.1
};

// The whole vocabulary in id order.
const std::vector<Expected>& vocabulary() {
    // The lambda runs once, on the first call, and the static vector lives until the program ends,
    // so callers may hold on to the reference.
    static const std::vector<Expected> rows = [] {
        std::vector<Expected> r = {
            {10001, U, "", "", 0, 0, 100, true},
            {10100, U, "GLOVAL_ROUTER_ID", "Routing", 0, 0, 19},
        };
        // A numbered group's row: PREFIX_n_KEY, shown as Prefix(n) Label.
        auto numbered = [&r](const std::string& serialized, const std::string& display, int n) {
            // For OSC and 1 the two prefixes become "OSC_1_" and "OSC(1) ", so the key P1 gives
            // OSC_1_P1, shown as "OSC(1) PARAM1".
            const std::string sn = serialized + "_" + std::to_string(n) + "_";
            const std::string dn = display + "(" + std::to_string(n) + ") ";
            // The prefixes are captured by copy because they are locals of the outer lambda and
            // gone once it returns. The row vector is captured by reference and outlives both
            // lambdas, which are used only while the table is being built.
            return [&r, sn, dn](int id, Type type, const char* key, const char* label, float def, float lo, float hi) {
                r.push_back({id, type, sn + key, dn + label, def, lo, hi});
            };
        };
        for (int n : {1, 2}) {
            // Groups lie 100 ids apart: n = 1 starts at 11100 and n = 2 at 11200, so the second
            // oscillator's PITCH_SEM is 11200 + 81 = 11281.
            const int b = 11000 + 100 * n;
            auto add = numbered("OSC", "OSC", n);
            add(b + 0, U, "TYPE", "Type", 0, 0, 27);
            add(b + 10, UF, "P1", "PARAM1", 0.5f, 0, 1);
            add(b + 11, SF, "P1_ENV", "PARAM1 ENV", 0, -1, 1);
            add(b + 12, SF, "P1_LFO", "PARAM1 LFO", 0, -1, 1);
            add(b + 13, SF, "P1_VEL", "PARAM1 Velocity", 0, -1, 1);
            add(b + 14, SF, "P1_KEY", "PARAM1 KEY", 0, -1, 1);
            add(b + 20, SF, "P2", "PARAM2", 0, -1, 1);
            add(b + 80, S, "PITCH_OCT", "Pitch Octave", 0, -2, 2);
            add(b + 81, S, "PITCH_SEM", "Pitch Semitone", 0, -12, 12);
            add(b + 82, SF, "PITCH_CNT", "Pitch Cent", 0, -1, 1);
            add(b + 83, SF, "PITCH_ENV", "Pitch ENV", 0, -1, 1);
            add(b + 84, SF, "PITCH_LFO", "Pitch LFO", 0, -1, 1);
            // The one default that differs between the oscillators: the first starts at 0.7, the
            // second at 0.
            add(b + 90, UF, "LEVEL", "Level", n == 1 ? 0.7f : 0.0f, 0, 1);
            add(b + 91, SF, "LEVEL_VEL", "Level Velocity", 0, -1, 1);
            add(b + 92, UF, "LEVEL_ENV_A", "Level ENV-A", 0, 0, 1);
            add(b + 93, UF, "LEVEL_ENV_D", "Level ENV-D/R", 1, 0, 1);
        }
        // Besides the noise rows this block holds the envelopes and LFOs, whose ids 13110 to 14291
        // fall between the noise and the filters. Both numbers of each group are written out in
        // full here.
        const std::vector<Expected> noise = {
            {12100, U, "NOISE_TYPE", "Noise Type", 0, 0, 6},
            {12110, UF, "NOISE_P1", "Noise PARAM1", 0.5f, 0, 1},
            {12111, SF, "NOISE_P1_ENV", "Noise PARAM1 ENV", 0, -1, 1},
            {12112, SF, "NOISE_P1_LFO", "Noise PARAM1 LFO", 0, -1, 1},
            {12113, SF, "NOISE_P1_VEL", "Noise PARAM1 Velocity", 0, -1, 1},
            {12190, UF, "NOISE_LEVEL", "Noise Level", 0, 0, 1},
            {12191, SF, "NOISE_LEVEL_VEL", "Noise Level Velocity", 0, -1, 1},
            {12192, UF, "NOISE_LEVEL_ENV_A", "Noise Level ENV-A", 0, 0, 1},
            {12193, UF, "NOISE_LEVEL_ENV_D", "Noise Level ENV-D/R", 1, 0, 1},
            {13110, B, "ENV_1_POSITIVE", "ENV(1) Positive", 1, 0, 1},
            {13140, UF, "ENV_1_DELAY", "ENV(1) Delay", 0, 0, 1},
            {13150, UF, "ENV_1_A", "ENV(1) Attack", 0, 0, 1},
            {13151, UF, "ENV_1_D", "ENV(1) Decy", 0.3f, 0, 1},
            {13152, UF, "ENV_1_S", "ENV(1) Sastain", 0, 0, 1},
            {13153, UF, "ENV_1_R", "ENV(1) Release", 0.3f, 0, 1},
            {13210, B, "ENV_2_POSITIVE", "ENV(2) Positive", 1, 0, 1},
            {13240, UF, "ENV_2_DELAY", "ENV(2) Delay", 0, 0, 1},
            {13250, UF, "ENV_2_A", "ENV(2) Attack", 0, 0, 1},
            {13251, UF, "ENV_2_D", "ENV(2) Decy", 0.3f, 0, 1},
            {13252, UF, "ENV_2_S", "ENV(2) Sastain", 0, 0, 1},
            {13253, UF, "ENV_2_R", "ENV(2) Release", 0.3f, 0, 1},
            {14110, UF, "LFO_1_RATE", "LFO(1) Rate", 0.5f, 0, 1},
            {14111, B, "LFO_1_TEMPO_SYNC", "LFO(1) TempoSync", 0, 0, 1},
            {14120, UF, "LFO_1_WAVE", "LFO(1) Wave", 0.25f, 0, 1},
            {14121, B, "LFO_1_KEY_SYNC", "LFO(1) KeySync", 0, 0, 1},
            {14130, SF, "LFO_1_FALL_RISE", "LFO(1) Fall/Rise", 0, -1, 1},
            {14190, UF, "LFO_1_OUTPUT_1", "", 0, 0, 1, true},
            {14191, UF, "LFO_1_OUTPUT_2", "", 0, 0, 1, true},
            {14210, UF, "LFO_2_RATE", "LFO(2) Rate", 0.5f, 0, 1},
            {14211, B, "LFO_2_TEMPO_SYNC", "LFO(2) TempoSync", 0, 0, 1},
            {14220, UF, "LFO_2_WAVE", "LFO(2) Wave", 0.25f, 0, 1},
            {14221, B, "LFO_2_KEY_SYNC", "LFO(2) KeySync", 0, 0, 1},
            {14230, SF, "LFO_2_FALL_RISE", "LFO(2) Fall/Rise", 0, -1, 1},
            {14290, UF, "LFO_2_OUTPUT_1", "", 0, 0, 1, true},
            {14291, UF, "LFO_2_OUTPUT_2", "", 0, 0, 1, true},
        };
        // Appended before the filter loop runs, since ids from 15100 on must follow these rows.
        r.insert(r.end(), noise.begin(), noise.end());
        for (int n : {1, 2}) {
            const int b = 15000 + 100 * n;
            // The stored and the shown prefix differ for filters: FLT_1_FREQ appears as "Filter(1)
            // Frequency".
            auto add = numbered("FLT", "Filter", n);
            add(b + 0, U, "TYPE", "Type", 0, 0, 6);
            add(b + 10, UF, "FREQ", "Frequency", 1, 0, 1);
            add(b + 11, SF, "FREQ_ENV", "ENV", 0, -1, 1);
            add(b + 12, SF, "FREQ_LFO", "LFO", 0, -1, 1);
            add(b + 13, SF, "FREQ_VEL", "Velocity", 0, -1, 1);
            add(b + 14, SF, "FREQ_KEY", "KEY", 0, -1, 1);
            add(b + 20, UF, "RESONANCE", "Resonance", 0, 0, 1);
            add(b + 30, UF, "DRIVE", "Drive", 0.2f, 0, 1);
            add(b + 50, UF, "ENV_A", "ENV-A", 0, 0, 1);
            add(b + 51, UF, "ENV_D", "ENV-D", 0.3f, 0, 1);
            add(b + 52, UF, "ENV_S", "ENV-S", 0, 0, 1);
            add(b + 53, UF, "ENV_R", "ENV-R", 0.3f, 0, 1);
        }
        const std::vector<Expected> rest = {
            {16110, UF, "AMP_LEVEL", "AMP Level", 0.75f, 0, 1},
            {16111, UF, "AMP_VELOCITY", "AMP Velocity", 0.5f, 0, 1},
            {16120, SF, "AMP_LFO", "AMP LFO", 0, -1, 1},
            {16121, U, "AMP_LFO_TGT", "AMP LFO Target", 1, 0, 1},
            {16150, UF, "AMP_ENV_A", "AMP ENV-A", 0, 0, 1},
            {16151, UF, "AMP_ENV_D", "AMP ENV-D", 0.3f, 0, 1},
            {16152, UF, "AMP_ENV_S", "AMP ENV-S", 1, 0, 1},
            {16153, UF, "AMP_ENV_R", "AMP ENV-R", 0.1f, 0, 1},
            {20110, UF, "DELAY_SEND", "Delay Send", 0, 0, 1},
            {20111, UF, "DELAY_HPF", "Delay HPF", 0.25f, 0, 1},
            {20120, U, "DELAY_TIME_L", "Delay Time L", 1, 0, 7},
            {20121, U, "DELAY_TIME_R", "Delay Time R", 2, 0, 7},
            {20122, UF, "DELAY_MOD_DEPTH", "Delay MOD Depth", 0, 0, 1},
            {20123, UF, "DELAY_MOD_RATE", "Delay MOD Rate", 0.5f, 0, 1},
            {20124, UF, "DELAY_MOD_OUT", "", 0, 0, 1, true},
            {20130, UF, "DELAY_FDBK", "Delay Feedback", 0.5f, 0, 1},
            {20131, B, "DELAY_PINGPONG", "Delay Pingpong", 1, 0, 1},
            {20132, UF, "DELAY_HIDAMP", "Delay HiDamp", 0.25f, 0, 1},
        };
        r.insert(r.end(), rest.begin(), rest.end());
        return r;
    }();
    return rows;
}

struct ProductParameters : ::testing::Test {
    // Declared before the parameters, which take its address when they are built and are destroyed
    // before it.
    ParameterManager manager{"Product", 2};
    Parameters parameters{&manager};
};

TEST_F(ProductParameters, RegistersTheWholeVocabularyWithItsTypesNamesRangesAndDefaults) {
    ASSERT_EQ(vocabulary().size(), 111u);
    // With equal counts and each row found by its id below, the manager can hold no parameter that
    // the table lacks. The count is made up of 2 global rows, 32 for oscillators, 35 for noise,
    // envelopes and LFOs, 24 for filters, and 18 for amplifier and delay.
    ASSERT_EQ(manager.getParameterMap().size(), 111u);
    for (const Expected& e : vocabulary()) {
        // Names the id in failure messages, since the checks below look alike for all rows.
        SCOPED_TRACE(e.id);
        const Parameter* p = manager.getParameter(e.id);
        // Stops the test on a missing id, because the following lines dereference the pointer.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->type(), e.type);
        EXPECT_EQ(p->serializedName(), e.serialized);
        EXPECT_EQ(p->displayName(), e.display);
        EXPECT_FLOAT_EQ(p->concreteValue(), e.defaultValue);
        EXPECT_FLOAT_EQ(p->normalizedDefaultValue(), Parameter::concreteToNormalizedValue(e.type, e.defaultValue));
        // Booleans skip the range check, so the 0 and 1 in the range columns of their rows are not
        // compared with anything.
        if (e.type != B) {
            EXPECT_FLOAT_EQ(p->normalizedMinValue(), Parameter::concreteToNormalizedValue(e.type, e.minimum));
            EXPECT_FLOAT_EQ(p->normalizedMaxValue(), Parameter::concreteToNormalizedValue(e.type, e.maximum));
        }
        // The voice counter is the exception among the display outputs: its notify interval is 0,
        // while the other five have 1100.
        const bool counter = e.id == 10001;
        if (e.displayOutput) {
            // Compared for equality and not bit by bit, so an additional flag fails as well as a
            // missing one.
            EXPECT_EQ(p->options(), Options::HIDDEN_FROM_HOST | Options::KEEP_ON_INITIALIZE | Options::NO_DESERIALIZE |
                                        Options::NO_SERIALIZE);
            EXPECT_EQ(p->contentMask(), SerializeWhat::NOTHING);
            EXPECT_EQ(p->notifyInterval(), counter ? 0u : 1100u);
        } else {
            EXPECT_EQ(p->options(), Options::NONE);
            EXPECT_EQ(p->contentMask(), SerializeWhat::SOUND | SerializeWhat::MASTER);
            EXPECT_EQ(p->notifyInterval(), 0u);
        }
    }
}

TEST_F(ProductParameters, MembersReachTheParametersOfTheirGroups) {
    // Compares addresses, which the table test cannot do: it would still pass if two members of
    // the same type had each other's ids, as long as the manager held the right rows. A sample
    // from each kind of group is enough to tie member names to ids.
    EXPECT_EQ(manager.getParameter(11100), &parameters.osc1.TYPE);
    EXPECT_EQ(manager.getParameter(11293), &parameters.osc2.LEVEL_ENV_D);
    EXPECT_EQ(manager.getParameter(12190), &parameters.noise.NOISE_LEVEL);
    EXPECT_EQ(manager.getParameter(13210), &parameters.env2.POSITIVE);
    EXPECT_EQ(manager.getParameter(14291), &parameters.lfo2.OUTPUT_2);
    EXPECT_EQ(manager.getParameter(15120), &parameters.filter1.RESONANCE);
    EXPECT_EQ(manager.getParameter(15230), &parameters.filter2.DRIVE);
    EXPECT_EQ(manager.getParameter(16121), &parameters.amp.AMP_LFO_TGT);
    EXPECT_EQ(manager.getParameter(20132), &parameters.delay.DELAY_HIDAMP);
    EXPECT_EQ(manager.getParameter(10001), &parameters.NUM_OF_ACTIVE_VOICES);
    EXPECT_EQ(manager.getParameter(10100), &parameters.GLOVAL_ROUTER_ID);
}

// A fresh sound document: every stored parameter once, in id order, at its default; the display
// outputs and the voice counter are absent.
TEST_F(ProductParameters, AFreshSoundDocumentListsTheStoredParametersInIdOrderAtTheirDefaults) {
    const std::string text = manager.serialize(SerializeWhat::SOUND_PRESET, SerializeWhere::FILE);
    const auto lines = TextSplit::lines(text);
    ASSERT_FALSE(lines.empty());
    // The first line carries the name and version given to the manager's constructor; parameters
    // start on the second line.
    EXPECT_EQ(lines[0], "Product\tversion:2");

    std::vector<std::pair<std::string, std::string>> stored;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Empty lines carry no parameter, so they are passed over before the field count is
        // checked.
        if (lines[i].empty()) continue;
        const auto fields = TextSplit::fields(lines[i], '\t');
        // Each line must be a name and a value; the test ends here otherwise, before the second
        // field is read.
        ASSERT_EQ(fields.size(), 2u) << lines[i];
        stored.emplace_back(std::string(fields[0]), std::string(fields[1]));
    }
    // Documents store normalised values: integers over 127 (signed ones from -64), signed
    // floats from -1, booleans and unsigned floats as they are.
    auto storedForm = [](Type type, float value) {
        // Dividing by 127.0 keeps the arithmetic in floating point. A signed 0 gives 64 / 127 =
        // 0.503937, an unsigned 2 gives 2 / 127 = 0.015748, and a signed float 0 gives 1 / 2 =
        // 0.5.
        const double normalized = type == U    ? value / 127.0
                                  : type == S  ? (value + 64.0) / 127.0
                                  : type == SF ? (value + 1.0) / 2.0
                                               : value;
        char text[32];
        // Six decimals, because the comparison is made on text: the value must match to the last
        // printed digit.
        std::snprintf(text, sizeof text, "%.6f", normalized);
        return std::string(text);
    };
    std::vector<std::pair<std::string, std::string>> expected;
    for (const Expected& e : vocabulary()) {
        if (!e.displayOutput) expected.emplace_back(e.serialized, storedForm(e.type, e.defaultValue));
    }
    // The 111 rows less the 6 display outputs: the voice counter, four LFO outputs and
    // DELAY_MOD_OUT.
    EXPECT_EQ(stored.size(), 105u);
    // Comparing whole vectors also catches a wrong order, a duplicate or an unexpected line.
    EXPECT_EQ(stored, expected);
    // A few as the file holds them.
    const std::pair<std::string, std::string> samples[] = {
        {"GLOVAL_ROUTER_ID", "0.000000"},  {"OSC_1_LEVEL", "0.700000"}, {"OSC_1_P2", "0.500000"},
        {"OSC_1_PITCH_OCT", "0.503937"},   {"OSC_2_LEVEL", "0.000000"}, {"FLT_1_DRIVE", "0.200000"},
        {"OSC_1_LEVEL_ENV_D", "1.000000"},
    };
    // These literals do not pass through storedForm, so they hold the format in place even if that
    // formula and the serializer were changed together.
    for (const auto& sample : samples) {
        EXPECT_NE(std::find(stored.begin(), stored.end(), sample), stored.end()) << sample.first;
    }
}

TEST_F(ProductParameters, DocumentsAndInitialisationLeaveTheDisplayOutputsAlone) {
    // Both values are away from their default of 0, so a reset would be visible.
    parameters.lfo1.OUTPUT_1.setValue(0.8f, ParameterObserver::TOKEN_ENGINE_METER, AutomationEventType::NO_GESTURE);
    parameters.NUM_OF_ACTIVE_VOICES.setValue(3u, ParameterObserver::TOKEN_ENGINE_METER,
                                             AutomationEventType::NO_GESTURE);
    // The document names one display output and one stored parameter. Loading succeeds, the line
    // with 0.1 has no effect on the output, and the level takes 0.25. The voice counter is not
    // named at all, which shows that a parameter absent from the document is not reset to 0
    // either.
    EXPECT_TRUE(manager.deserialize(SerializeWhat::SOUND_PRESET,
                                    "Product\tversion:2\nLFO_1_OUTPUT_1\t0.100000\nOSC_1_LEVEL\t0.250000\n",
                                    SerializeWhere::FILE));
    EXPECT_FLOAT_EQ(parameters.lfo1.OUTPUT_1.concreteValue(), 0.8f);
    EXPECT_FLOAT_EQ(parameters.NUM_OF_ACTIVE_VOICES.concreteValue(), 3.0f);
    EXPECT_FLOAT_EQ(parameters.osc1.LEVEL.concreteValue(), 0.25f);
}

// Ranges clamp what documents and hosts may set.
TEST_F(ProductParameters, TypeSelectorsAndStepsClampToTheirRanges) {
    struct Case {
        Parameter_UInt* parameter;
        unsigned maximum;
    };
    const Case cases[] = {
        {&parameters.GLOVAL_ROUTER_ID, 19},  {&parameters.osc1.TYPE, 27},         {&parameters.osc2.TYPE, 27},
        {&parameters.noise.NOISE_TYPE, 6},   {&parameters.filter1.TYPE, 6},       {&parameters.filter2.TYPE, 6},
        {&parameters.delay.DELAY_TIME_L, 7}, {&parameters.delay.DELAY_TIME_R, 7}, {&parameters.amp.AMP_LFO_TGT, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter->serializedName());
        // A step beyond the range through the concrete setter: for an oscillator type 27 + 5 = 32
        // comes back as 27.
        c.parameter->setValue(c.maximum + 5, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
        EXPECT_FLOAT_EQ(c.parameter->concreteValue(), float(c.maximum));
        // Normalised 1.0 stands for 127 on an integer parameter, far above these maxima, so this
        // path has to clamp as well.
        c.parameter->setNormalizedValue(1.0f, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
        EXPECT_FLOAT_EQ(c.parameter->concreteValue(), float(c.maximum));
    }
}

TEST(ProductParameterSet, UnregistersEveryParameterWhenDestroyed) {
    // The manager outlives the inner scope, so the map can be inspected after the parameter set
    // has been destroyed.
    ParameterManager manager{"Product", 2};
    { Parameters parameters{&manager}; }
    EXPECT_TRUE(manager.getParameterMap().empty());
}

TEST(ProductParameterSet, ImportantParametersAndConverter) {
    // The parameters a host shows first: the product engine hands these to its manager.
    Drevik::Test::EngineRig<Drevik::Test::ProductEngine> rig;
    // Order counts here, and it is not by id: the filter's envelope times 15150 and 15151 come
    // before its modulation depths 15111 and 15112.
    EXPECT_EQ(rig.engine.parameterManager().importantParameters(),
              (std::vector<int>{15110, 15120, 15150, 15151, 15111, 15112, 11110, 11120, 14110, 14120}));

    // Declared first because the manager is given its address and must not outlive it.
    Parameters::Converter converter;
    ParameterManager manager{"Product", 2, &converter};
    Parameters parameters{&manager};
    // False means that the pair needed no conversion, which fits the empty list of converted pairs
    // at the end.
    EXPECT_FALSE(converter.convert("OSC_1_LEVEL", "0.5", 1));
    // A version 1 document goes into a version 2 manager. The 0.5 differs from the level's default
    // of 0.7, so the check below proves that the line was really applied under its unchanged name.
    EXPECT_TRUE(manager.deserialize(SerializeWhat::SOUND_PRESET, "Product\tversion:1\nOSC_1_LEVEL\t0.500000\n",
                                    SerializeWhere::FILE));
    EXPECT_FLOAT_EQ(parameters.osc1.LEVEL.concreteValue(), 0.5f);
    EXPECT_TRUE(converter.convertedPairs().empty());
}

}  // namespace
