/*
 * Drives a parameter manager through its text format, its lookups and its observers. Parameters
 * register themselves on construction, and the manager keeps them by id, which also sets the order
 * of the written lines. Reading a section first resets the parameters within the mask to their
 * defaults and then applies the lines one by one, passing each name and value through an optional
 * converter for old names. The fixture scrambles the values beforehand, so that a parameter that
 * was reset can be told from one that was left alone.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"
#include "tests/engine/ParameterFixtures.hpp"
#include "tests/support/GermanLocale.hpp"

namespace {

using namespace Drevik;
using Drevik::Test::RecordingObserver;
using Options = Parameter::Options;
using Event = AutomationEventType;

constexpr auto SOUND = SerializeWhat::SOUND;
constexpr auto MASTER = SerializeWhat::MASTER;

// The three master parameters of an engine, as the engine builds them.
struct MasterParameters {
    explicit MasterParameters(ParameterManager& manager)
        : volume(&manager, 1100, "Master Volume", "MASTER_VOLUME", 0.75f, 0.0f, 1.0f, Options::NONE, MASTER, 0),
          engineVersion(&manager, 1180, "Audio Engine Version", "AUDIO_ENGINE_VERSION", 0, 0, 100,
                        Options::HIDDEN_FROM_HOST, SOUND, 0),
          audioQuality(&manager, 1190, "Audio Quality", "MASTER_AUDIO_QUALITY", 1, 0, 2,
                       Options::HIDDEN_FROM_HOST | Options::KEEP_ON_INITIALIZE, MASTER, 0) {}

    Parameter_UFloat volume;
    Parameter_UInt engineVersion;
    Parameter_UInt audioQuality;
};

// A manager with the master parameters and a few sound parameters of every type.
struct SmallManager : ::testing::Test {
    // Declared before the parameters, so it exists when they register and is still there when they
    // are destroyed.
    ParameterManager manager{"N", 2};
    MasterParameters master{manager};
    Parameter_SInt transpose{&manager, 2110, "Transpose", "TRANSPOSE", 0, -64, 63, Options::NONE, SOUND, 0};
    Parameter_SFloat tune{&manager, 2111, "Tune", "TUNE", 0.0f, -1.0f, 1.0f, Options::NONE, SOUND, 0};
    Parameter_Bool mono{&manager, 2230, "Mono", "MONO", false, Options::NONE, SOUND, 0};
    // Carries both exclusion options, so it must not appear in written text, and a line with its
    // name must not set it.
    Parameter_UFloat meter{&manager, 10001, "Voices", "ACTIVE_VOICES",
                           0.0f,     0.0f,  1.0f,     Options::NO_SERIALIZE | Options::NO_DESERIALIZE,
                           SOUND,    0};
    RecordingObserver observer;

    void SetUp() override { manager.addObserver(&observer); }

    // Moves every parameter away from its default, so a reset shows.
    void scramble() {
        for (auto& [id, parameter] : manager.getParameterMap())
            parameter->setNormalizedValue(0.9f, ParameterObserver::TOKEN_MAIN_SCREEN, Event::NO_GESTURE);
        // Drops the notifications caused by the scrambling, so a test sees only what its own calls
        // trigger.
        observer.changes.clear();
    }

    // Keyed by serialized name, the names the case tables use to list their expected values.
    std::map<std::string, float> values() const {
        std::map<std::string, float> result;
        for (const auto& [id, parameter] : manager.getParameterMap())
            result[parameter->serializedName()] = parameter->normalizedValue();
        return result;
    }
};

TEST(ParameterManagerText, MasterSectionText) {
    ParameterManager manager("N", 2);
    MasterParameters master(manager);
    // The header takes its name and version from the constructor arguments. Values are normalized:
    // the quality default of 1 is step 1 of 127, or 0.007874.
    const std::string expected =
        "N\tversion:2\n"
        "MASTER_VOLUME\t0.750000\n"
        "AUDIO_ENGINE_VERSION\t0.000000\n"
        "MASTER_AUDIO_QUALITY\t0.007874\n";
    EXPECT_EQ(manager.serialize(SerializeWhat::FULL_STATE, SerializeWhere::FILE), expected);
    EXPECT_EQ(manager.serialize(SerializeWhat::FULL_STATE, SerializeWhere::AU_HOST), expected);
    // A sound preset leaves out the two MASTER parameters, so only the engine version remains.
    EXPECT_EQ(manager.serialize(SerializeWhat::SOUND_PRESET, SerializeWhere::FILE),
              "N\tversion:2\nAUDIO_ENGINE_VERSION\t0.000000\n");
    // With nothing to write the result is empty, without even a header line.
    EXPECT_EQ(manager.serialize(SerializeWhat::MIDI_MAPPING, SerializeWhere::FILE), "");
    EXPECT_EQ(manager.serialize(SerializeWhat::NOTHING, SerializeWhere::FILE), "");

    Drevik::Test::GermanLocale german;
    // Neither direction may follow the locale: written with a comma the text would differ, and
    // reading that stopped at the point would turn 0.500000 into 0.
    EXPECT_EQ(manager.serialize(SerializeWhat::FULL_STATE, SerializeWhere::FILE), expected);
    ASSERT_TRUE(manager.deserialize(SerializeWhat::FULL_STATE, "N\tversion:2\nMASTER_VOLUME\t0.500000\n",
                                    SerializeWhere::FILE));
    EXPECT_EQ(master.volume.normalizedValue(), 0.5f);
}

TEST_F(SmallManager, SerializesInIdOrderWithoutExcludedParameters) {
    transpose.setValue(12, ParameterObserver::TOKEN_MAIN_SCREEN, Event::NO_GESTURE);
    mono.setValue(true, ParameterObserver::TOKEN_MAIN_SCREEN, Event::NO_GESTURE);
    // The lines follow the ids 1180, 2110, 2111 and 2230. A transpose of 12 is written as (12 +
    // 64) / 127 = 0.598425, and a tune of 0 in the range -1 to 1 as 0.5.
    EXPECT_EQ(manager.serialize(SOUND, SerializeWhere::FILE),
              "N\tversion:2\n"
              "AUDIO_ENGINE_VERSION\t0.000000\n"
              "TRANSPOSE\t0.598425\n"
              "TUNE\t0.500000\n"
              "MONO\t1.000000\n");
}

TEST_F(SmallManager, ReadsTheSection) {
    struct Case {
        const char* name;
        std::string text;
        bool result;
        std::map<std::string, float> changed;  // parameters not at their default afterwards
    };
    // A line with two fields holds a name and a normalized value. One with three holds a name, a
    // type word and a concrete value, and is read only if the header gave no version. The word,
    // not the parameter's own type, picks the conversion: "uint -5" clamps to 0 and gives 0.0,
    // where "sint -5" would give 59 / 127. "sint 70" clamps to 63 and gives 1.0; "sfloat 0.5"
    // gives (0.5 + 1) / 2 = 0.75.
    const Case cases[] = {
        {"header and values",
         "N\tversion:2\nMASTER_VOLUME\t0.5\nTUNE\t0.25\n",
         true,
         {{"MASTER_VOLUME", 0.5f}, {"TUNE", 0.25f}}},
        {"no header: two and three fields",
         "MONO\t1\nTRANSPOSE\tsint\t70\nTUNE\tsfloat\t0.5\n",
         true,
         {{"MONO", 1.0f}, {"TRANSPOSE", 1.0f}, {"TUNE", 0.75f}}},
        {"versioned header: three fields skipped",
         "N\tversion:2\nTRANSPOSE\tsint\t70\nMONO\t1\n",
         true,
         {{"MONO", 1.0f}}},
        {"header without a version item", "N\tdate:today\nTRANSPOSE\tsint\t-70\n", true, {{"TRANSPOSE", 0.0f}}},
        {"version among other items", "N\tdate:x|version: 3 |y\nTRANSPOSE\tsint\t1\n", true, {}},
        {"header only on the first line", "MONO\t1\nN\tversion:x\n", true, {{"MONO", 1.0f}}},
        {"unknown names are accepted", "N\tversion:2\nNOTHING_HERE\t0.3\n", true, {}},
        {"unreadable value sets the default", "N\tversion:2\nMASTER_VOLUME\tloud\nTUNE\t1\n", false, {{"TUNE", 1.0f}}},
        {"no digits in the version", "N\tversion:x\nTUNE\t1\n", false, {}},
        {"version out of range", "N\tversion:99999999999\nTUNE\t1\n", false, {}},
        {"documents never set an excluded parameter", "ACTIVE_VOICES\t0.5\n", true, {}},
        {"other line shapes are skipped", "MONO\nTUNE\t1\tufloat\t3\n\n", true, {}},
        {"old words",
         "TRANSPOSE\tuint\t-5\nMONO\tbool\t0\nTUNE\tufloat\t0.9\n",
         true,
         {{"TRANSPOSE", 0.0f}, {"TUNE", 0.9f}}},
        {"unknown old word", "TRANSPOSE\tdouble\t3\nMONO\t1\n", false, {{"MONO", 1.0f}}},
        {"unreadable old value", "TRANSPOSE\tsint\tfew\n", false, {}},
        {"old value that is not a number", "TRANSPOSE\tsint\tnan\n", false, {}},
        {"old value too large", "TRANSPOSE\tsint\t1e300\n", false, {}},
        {"carriage returns", "N\tversion:2\r\nMASTER_VOLUME\t0.5\r\n", true, {{"MASTER_VOLUME", 0.5f}}},
    };
    // Taken once, before the first scramble, as the reference for every parameter that a case does
    // not mention.
    const auto defaults = [&] {
        manager.initialize(SerializeWhat::FULL_STATE, SerializeWhere::FILE);
        return values();
    }();
    for (const Case& c : cases) {
        scramble();
        // Read back rather than assumed to be 0.9, because each parameter fits the value to its
        // range: the audio quality ends at 2 / 127.
        const auto scrambled = values();
        // A failure does not undo anything. An unreadable value gives false, but the lines after
        // it are still applied; an unreadable version gives false after the reset and before any
        // value is read.
        EXPECT_EQ(manager.deserialize(SerializeWhat::FULL_STATE, c.text, SerializeWhere::FILE), c.result) << c.name;
        for (const auto& [name, value] : values()) {
            const auto changed = c.changed.find(name);
            const bool kept = manager.getParameter(name)->hasOption(Options::KEEP_ON_INITIALIZE);
            // A listed value comes first. Otherwise a parameter with KEEP_ON_INITIALIZE still has
            // its scrambled value, and the others are at their default. That includes the meter:
            // its options shut out document values but not the reset.
            const float expected = changed != c.changed.end() ? changed->second
                                   : kept                     ? scrambled.at(name)
                                                              : defaults.at(name);
            EXPECT_FLOAT_EQ(value, expected) << c.name << ": " << name;
        }
    }
}

TEST_F(SmallManager, EmptyTextChangesNothing) {
    scramble();
    const auto before = values();
    // Empty text is turned away before the reset, unlike a text with a broken version, which
    // leaves the defaults behind.
    EXPECT_FALSE(manager.deserialize(SerializeWhat::FULL_STATE, "", SerializeWhere::FILE));
    EXPECT_EQ(values(), before);
    EXPECT_TRUE(observer.changes.empty());
}

TEST_F(SmallManager, MaskLimitsReadingAndInitialising) {
    scramble();
    // The mask limits both steps. The volume line belongs to a MASTER parameter and is skipped
    // without counting as an error, so the result stays true and the volume is not even reset.
    EXPECT_TRUE(manager.deserialize(SOUND, "MASTER_VOLUME\t0.1\nTUNE\t0.2\n", SerializeWhere::FILE));
    EXPECT_FLOAT_EQ(master.volume.normalizedValue(), 0.9f);  // master settings are not part of a sound
    EXPECT_FLOAT_EQ(tune.normalizedValue(), 0.2f);
    EXPECT_FLOAT_EQ(mono.normalizedValue(), 0.0f);  // reset by the initialisation
    EXPECT_FLOAT_EQ(master.engineVersion.normalizedValue(), 0.0f);
}

TEST_F(SmallManager, LoadTokensFollowTheDestination) {
    scramble();
    manager.deserialize(SOUND, "TUNE\t0.2\n", SerializeWhere::AU_HOST);
    // The loop would pass on an empty list, so make sure that something was recorded.
    ASSERT_FALSE(observer.changes.empty());
    for (const auto& change : observer.changes) {
        // Covers the changes made by the reset as well as the one made by the TUNE line; both
        // carry the token of the load.
        EXPECT_EQ(change.token, ParameterObserver::TOKEN_HOST);
        EXPECT_EQ(change.type, Event::NO_GESTURE);
    }
    // Clears the records of the first load and gives the second reset something to change.
    scramble();
    manager.initialize(SOUND, SerializeWhere::FILE);
    ASSERT_FALSE(observer.changes.empty());
    for (const auto& change : observer.changes) EXPECT_EQ(change.token, ParameterObserver::TOKEN_DOCUMENT);
}

TEST_F(SmallManager, TextRoundTripsEveryStep) {
    Parameter_UInt steps(&manager, 3000, "Steps", "STEPS", 0, 0, 127, Options::NONE, SOUND, 0);
    Parameter_SInt octave(&manager, 3001, "Octave", "OCTAVE", 0, -64, 63, Options::NONE, SOUND, 0);
    // Six decimals are enough for 127 steps, provided that reading rounds to the nearest one. Step
    // 1 is written as 0.007874, and 0.007874 * 127 is 0.999998, which would become 0 if it were
    // cut off.
    for (unsigned step = 0; step <= 127; ++step) {
        steps.setValue(step, ParameterObserver::TOKEN_MAIN_SCREEN, Event::NO_GESTURE);
        // The cast comes before the subtraction, since an unsigned step below 64 would wrap
        // around.
        octave.setValue(int(step) - 64, ParameterObserver::TOKEN_MAIN_SCREEN, Event::NO_GESTURE);
        const std::string text = manager.serialize(SOUND, SerializeWhere::FILE);
        // Back to the defaults, so that a value the text failed to restore would show.
        manager.initialize(SOUND, SerializeWhere::FILE);
        ASSERT_TRUE(manager.deserialize(SOUND, text, SerializeWhere::FILE));
        ASSERT_EQ(steps.concreteValue(), float(step));
        ASSERT_EQ(octave.concreteValue(), float(int(step) - 64));
    }
}

// Renames one old name and splits another into two parameters.
struct RenamingConverter : ParameterConverter {
    int calls = 0;
    // True means that the pairs in convertedPairs() are read in place of the given one, and with
    // no pairs added the old entry is dropped. False leaves the original pair to be read as it is.
    bool convert(const std::string& name, const std::string& value, int version) override {
        ++calls;
        if (name == "OLD_TUNE" && version == 1) {
            convertedPairs().emplace_back("TUNE", value);
            return true;
        }
        if (name == "OLD_BOTH") {
            convertedPairs().emplace_back("MONO", value);
            convertedPairs().emplace_back("MASTER_VOLUME", "bad");
            return true;
        }
        if (name == "OLD_GONE") return true;
        return false;
    }
};

TEST(ParameterManagerConverter, TranslatesOldPairs) {
    // The manager gets only the address of this local object, so the converter has to be declared
    // first in order to outlive it.
    RenamingConverter converter;
    ParameterManager manager("N", 2, &converter);
    MasterParameters master(manager);
    Parameter_SFloat tune(&manager, 2111, "Tune", "TUNE", 0.0f, -1.0f, 1.0f, Options::NONE, SOUND, 0);
    Parameter_Bool mono(&manager, 2230, "Mono", "MONO", false, Options::NONE, SOUND, 0);
    const auto token = ParameterObserver::TOKEN_DOCUMENT;

    EXPECT_TRUE(manager.deserialize(SOUND, "OLD_TUNE", "0.25", 1, token));
    EXPECT_FLOAT_EQ(tune.normalizedValue(), 0.25f);
    // The converter declines, so the pair is read under its old name. No parameter has that name,
    // which is accepted and changes nothing.
    EXPECT_TRUE(manager.deserialize(SOUND, "OLD_TUNE", "0.75", 2, token));  // not converted at version 2
    EXPECT_FLOAT_EQ(tune.normalizedValue(), 0.25f);
    EXPECT_TRUE(manager.deserialize(SOUND, "OLD_GONE", "x", 1, token));
    EXPECT_TRUE(manager.deserialize(SOUND, "TUNE", "0.5", 1, token));
    EXPECT_FLOAT_EQ(tune.normalizedValue(), 0.5f);

    // FULL_STATE is needed for the mask to include the master volume. Its "bad" value makes the
    // whole call fail, but the MONO pair read before it stays applied.
    EXPECT_FALSE(manager.deserialize(SerializeWhat::FULL_STATE, "OLD_BOTH", "1", 1, token));
    EXPECT_EQ(mono.normalizedValue(), 1.0f);
    EXPECT_FLOAT_EQ(master.volume.normalizedValue(), 0.75f);
    // OLD_TUNE added a pair earlier and this converter never clears the list, so a size of 2 shows
    // that the manager empties it between conversions.
    EXPECT_EQ(converter.convertedPairs().size(), 2u);
    // One call for each of the five pairs passed in: the pairs a conversion produces do not go
    // through the converter again.
    EXPECT_EQ(converter.calls, 5);

    // The whole section reads through the converter too, with the header's version.
    EXPECT_TRUE(manager.deserialize(SOUND, "N\tversion:1\nOLD_TUNE\t0.125\n", SerializeWhere::FILE));
    EXPECT_FLOAT_EQ(tune.normalizedValue(), 0.125f);
}

// A parameter that also answers to its old name.
struct AliasedParameter : Parameter_UFloat {
    using Parameter_UFloat::Parameter_UFloat;
    // Accepts the old name in addition to the current one; what is written remains the serialized
    // name.
    bool isSupportedSerializedName(const std::string& name) const override {
        return name == "VOL" || Parameter_UFloat::isSupportedSerializedName(name);
    }
};

TEST(ParameterManagerLookup, ByIdAndName) {
    ParameterManager manager("N", 1);
    AliasedParameter volume(&manager, 7, "Volume", "VOLUME", 0.5f, 0.0f, 1.0f, Options::NONE, SOUND, 0);
    const ParameterManager& constant = manager;
    EXPECT_EQ(manager.getParameter(7), &volume);
    EXPECT_EQ(constant.getParameter(7), &volume);
    EXPECT_EQ(manager.getParameter(8), nullptr);
    // The lookup on a non-const manager asks each parameter which names it supports and so finds
    // the alias. The const lookup below knows only the serialized name itself.
    EXPECT_EQ(manager.getParameter("VOL"), &volume);
    EXPECT_EQ(constant.getParameter("VOL"), nullptr);
    EXPECT_EQ(constant.getParameter("VOLUME"), &volume);
    EXPECT_TRUE(manager.deserialize(SOUND, "VOL\t0.25\n", SerializeWhere::FILE));
    EXPECT_FLOAT_EQ(volume.normalizedValue(), 0.25f);

    EXPECT_TRUE(manager.importantParameters().empty());
    // None of these ids is registered here, and they are not in ascending order: the list is kept
    // as given, without checking or sorting.
    manager.setImportantParameters({15110, 15120, 11110});
    EXPECT_EQ(manager.importantParameters(), (std::vector<int>{15110, 15120, 11110}));
}

// Counts the hook calls and checks they come before the observers hear of the change.
struct HookedManager : ParameterManager {
    using ParameterManager::ParameterManager;
    std::vector<int> hooked;
    // The manager's own hook, which takes only the parameter, unlike the observers' callback with
    // token and event type.
    void didChangeParam(const Parameter* parameter) override { hooked.push_back(parameter->id()); }
};

struct OrderCheckingObserver : RecordingObserver {
    const HookedManager* manager = nullptr;
    std::size_t hooksSeen = 0;
    void didChangeParam(const Parameter* parameter, Token token, AutomationEventType type) override {
        // Taken at the moment of the callback: 1 means that the hook had already run, 0 that the
        // observer was told first.
        hooksSeen = manager->hooked.size();
        RecordingObserver::didChangeParam(parameter, token, type);
    }
};

TEST(ParameterManagerObservers, FanOut) {
    HookedManager manager("N", 1);
    OrderCheckingObserver first;
    first.manager = &manager;
    RecordingObserver second;
    manager.addObserver(&first);
    manager.addObserver(&first);
    manager.addObserver(&second);
    Parameter_UFloat parameter(&manager, 3, "P", "P", 0.0f, 0.0f, 1.0f, Options::NONE, SOUND, 0);

    parameter.setNormalizedValue(0.5f, ParameterObserver::TOKEN_HOST, Event::UPDATE_GESTURE);
    EXPECT_EQ(manager.hooked, std::vector<int>{3});
    EXPECT_EQ(first.hooksSeen, 1u);
    ASSERT_EQ(first.changes.size(), 1u);  // registered twice, told once
    ASSERT_EQ(second.changes.size(), 1u);
    EXPECT_EQ(second.changes[0].token, ParameterObserver::TOKEN_HOST);
    EXPECT_EQ(second.changes[0].type, Event::UPDATE_GESTURE);

    // One removal is enough, although the observer was added twice.
    manager.removeObserver(&first);
    parameter.setNormalizedValue(0.6f, ParameterObserver::TOKEN_HOST, Event::NO_GESTURE);
    EXPECT_EQ(first.changes.size(), 1u);
    EXPECT_EQ(second.changes.size(), 2u);
}

}  // namespace
