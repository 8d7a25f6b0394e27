/*
 * Exercises single parameters from construction through setters, conversions and text to
 * destruction. A parameter stores a normalized value between 0 and 1; the setters bring their
 * input to that scale, fit it to the type and to the parameter's own range, and decide whether the
 * write counts as a change. A counted change goes through the manager to the observers, thinned
 * out by the notify interval. The pointer to the manager may be null from the start, and it
 * becomes null when the manager is destroyed first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"
#include "tests/engine/ParameterFixtures.hpp"

namespace {

using namespace Drevik;
using Drevik::Test::RecordingObserver;
using Options = Parameter::Options;
using Type = Parameter::Type;
using Event = AutomationEventType;

constexpr auto SOUND = SerializeWhat::SOUND;
constexpr Parameter::Token TOKEN = ParameterObserver::TOKEN_MAIN_SCREEN;
const float NA_N = std::numeric_limits<float>::quiet_NaN();
const float INF = std::numeric_limits<float>::infinity();

// The tests create their parameters as locals, so these are gone before the fixture destroys the
// manager.
struct Observed : ::testing::Test {
    ParameterManager manager{"N", 1};
    RecordingObserver observer;
    void SetUp() override { manager.addObserver(&observer); }
};

TEST(Parameter, QuantisesToTypeAndRange) {
    ParameterManager manager("N", 1);
    struct Case {
        const char* label;
        std::unique_ptr<Parameter> parameter;
        float set;
        float stored;
    };
    // The helpers reuse one fixed id per type, so several living parameters share an id and the
    // manager's entry belongs to the newest. The checks therefore go through the pointers and not
    // through a lookup.
    auto uint = [&](unsigned lo, unsigned hi) {
        return std::make_unique<Parameter_UInt>(&manager, 1, "U", "U", lo, lo, hi, Options::NONE, SOUND, 0);
    };
    auto sint = [&](int lo, int hi) {
        return std::make_unique<Parameter_SInt>(&manager, 2, "S", "S", lo, lo, hi, Options::NONE, SOUND, 0);
    };
    auto sfloat = [&](float lo, float hi) {
        return std::make_unique<Parameter_SFloat>(&manager, 3, "F", "F", lo, lo, hi, Options::NONE, SOUND, 0);
    };
    auto ufloat = [&](float lo, float hi) {
        return std::make_unique<Parameter_UFloat>(&manager, 4, "G", "G", lo, lo, hi, Options::NONE, SOUND, 0);
    };
    auto boolean = [&] {
        return std::make_unique<Parameter_Bool>(&manager, 5, "B", "B", false, Options::NONE, SOUND, 0);
    };
    // Integer types have 127 steps. A value is scaled, rounded, clamped to the range and scaled
    // back: for UInt 0..2, 0.5 * 127 = 63.5 rounds to 64 and is clamped to 2, stored as 2 / 127.
    // SInt subtracts 64 first, so 0.5 gives -0.5, which rounds to -1 and is stored as 63 / 127.
    // For SFloat -0.5..0.5, 0.1 stands for -0.8, is raised to -0.5 and stored as 0.25.
    Case cases[] = {
        {"UInt 0..2 at 0.5 rounds to 64, clamped to 2", uint(0, 2), 0.5f, 2.0f / 127.0f},
        {"UInt 0..127 at 0.5", uint(0, 127), 0.5f, 64.0f / 127.0f},
        {"UInt 10..20 below", uint(10, 20), 0.0f, 10.0f / 127.0f},
        {"UInt above 1", uint(0, 127), 7.0f, 1.0f},
        {"UInt infinity", uint(0, 127), INF, 1.0f},
        {"SInt at 0.5 rounds -0.5 away from zero", sint(-64, 63), 0.5f, 63.0f / 127.0f},
        {"SInt -12..12 at 1", sint(-12, 12), 1.0f, 76.0f / 127.0f},
        {"SInt -12..12 at 0", sint(-12, 12), 0.0f, 52.0f / 127.0f},
        {"SInt below 0", sint(-64, 63), -3.0f, 0.0f},
        {"SFloat -0.5..0.5 at 1", sfloat(-0.5f, 0.5f), 1.0f, 0.75f},
        {"SFloat -0.5..0.5 at 0.1", sfloat(-0.5f, 0.5f), 0.1f, 0.25f},
        {"SFloat inside", sfloat(-1.0f, 1.0f), 0.3f, 0.3f},
        {"UFloat 0.2..0.8 above", ufloat(0.2f, 0.8f), 0.9f, 0.8f},
        {"UFloat 0.2..0.8 far above", ufloat(0.2f, 0.8f), 1.5f, 0.8f},
        {"UFloat 0.2..0.8 below", ufloat(0.2f, 0.8f), -1.0f, 0.2f},
        {"Bool at 0.001 is on", boolean(), 0.001f, 1.0f},
        {"Bool at 0 is off", boolean(), 0.0f, 0.0f},
        {"Bool below 0 is off", boolean(), -0.5f, 0.0f},
    };
    for (Case& c : cases) {
        // Moves to the low end first, so a second call that did nothing would show wherever a
        // higher value is expected.
        c.parameter->setNormalizedValue(0.0f, TOKEN, Event::NO_GESTURE);
        c.parameter->setNormalizedValue(c.set, TOKEN, Event::NO_GESTURE);
        EXPECT_FLOAT_EQ(c.parameter->normalizedValue(), c.stored) << c.label;
        c.parameter.reset();
    }
}

TEST(Parameter, ConstructionClampsRangeAndDefault) {
    // Without a manager a parameter is not registered anywhere but otherwise works. The limits are
    // cut to what the type can hold, here -64 to 63, and the default of 100 is then clamped to 63,
    // or 1.0.
    Parameter_SInt sint(nullptr, 1, "S", "S", 100, -100, 70, Options::NONE, SOUND, 0);
    EXPECT_EQ(sint.minimum(), -64);
    EXPECT_EQ(sint.maximum(), 63);
    EXPECT_FLOAT_EQ(sint.normalizedValue(), 1.0f);
    EXPECT_FLOAT_EQ(sint.normalizedMinValue(), 0.0f);

    Parameter_SInt crossed(nullptr, 1, "S", "S", 0, 10, -10, Options::NONE, SOUND, 0);
    EXPECT_FLOAT_EQ(crossed.normalizedValue(), 54.0f / 127.0f);  // raised to 10, then lowered to -10

    // Both limits lie above 127 and collapse onto it, which leaves a single possible value.
    Parameter_UInt uint(nullptr, 2, "U", "U", 0, 200, 300, Options::NONE, SOUND, 0);
    EXPECT_EQ(uint.minimum(), 127u);
    EXPECT_EQ(uint.maximum(), 127u);
    EXPECT_FLOAT_EQ(uint.normalizedDefaultValue(), 1.0f);

    Parameter_UInt quality(nullptr, 1190, "Audio Quality", "MASTER_AUDIO_QUALITY", 1, 0, 2, Options::NONE, SOUND, 0);
    EXPECT_FLOAT_EQ(quality.normalizedMinValue(), 0.0f);
    EXPECT_FLOAT_EQ(quality.normalizedMaxValue(), 2.0f / 127.0f);

    // The minimum of -5 becomes -1, and the default of -2 is raised to it and stored as 0. The
    // maximum of 0.5 is (0.5 + 1) / 2 = 0.75 normalized.
    Parameter_SFloat sfloat(nullptr, 3, "F", "F", -2.0f, -5.0f, 0.5f, Options::NONE, SOUND, 0);
    EXPECT_FLOAT_EQ(sfloat.minimum(), -1.0f);
    EXPECT_FLOAT_EQ(sfloat.normalizedValue(), 0.0f);
    EXPECT_FLOAT_EQ(sfloat.normalizedMaxValue(), 0.75f);

    Parameter_UFloat ufloat(nullptr, 4, "G", "G", 0.9f, 0.1f, 0.5f, Options::NONE, SOUND, 0);
    EXPECT_FLOAT_EQ(ufloat.normalizedValue(), 0.5f);
    EXPECT_FLOAT_EQ(ufloat.normalizedMinValue(), 0.1f);

    Parameter_Bool on(nullptr, 5, "B", "B", true, Options::NONE, SOUND, 0);
    EXPECT_EQ(on.normalizedValue(), 1.0f);
    // Taking on the default is not a change, even if it differs from zero.
    EXPECT_EQ(on.changeCount(), 0u);
    EXPECT_EQ(on.type(), Type::BOOL);
}

TEST_F(Observed, EqualValuesNotifyOnlyAtGestureEdges) {
    Parameter_UFloat parameter(&manager, 7, "P", "P", 0.5f, 0.0f, 1.0f, Options::NONE, SOUND, 0);
    struct Case {
        Event type;
        bool stored;
    };
    // Writing the value that is already stored is normally dropped. The two ends of a gesture go
    // through anyway, so observers see a gesture begin and end even if nothing moved.
    const Case cases[] = {
        {Event::NO_GESTURE, false}, {Event::BEGIN_GESTURE, true}, {Event::UPDATE_GESTURE, false},
        {Event::END_GESTURE, true}, {Event::SET_VALUE, false},
    };
    for (const Case& c : cases) {
        const auto countBefore = parameter.changeCount();
        observer.changes.clear();
        parameter.setNormalizedValue(0.5f, TOKEN, c.type);
        // Compares the growth, because the counter runs on through all the cases.
        EXPECT_EQ(parameter.changeCount() - countBefore, c.stored ? 1u : 0u) << int(c.type);
        ASSERT_EQ(observer.changes.size(), c.stored ? 1u : 0u) << int(c.type);
        if (c.stored) {
            EXPECT_EQ(observer.changes[0].type, c.type);
            EXPECT_EQ(observer.changes[0].token, TOKEN);
        }
    }
}

TEST_F(Observed, EqualityComparesTheValueBeforeClamping) {
    Parameter_UFloat parameter(&manager, 7, "P", "P", 1.0f, 0.0f, 1.0f, Options::NONE, SOUND, 0);
    // 1.5 differs from the stored 1.0, so the write goes through and is clamped to 1.0 afterwards.
    // An observer can therefore be told of a change that leaves the value as it was.
    parameter.setNormalizedValue(1.5f, TOKEN, Event::NO_GESTURE);
    EXPECT_EQ(parameter.normalizedValue(), 1.0f);
    EXPECT_EQ(parameter.changeCount(), 1u);
    EXPECT_EQ(observer.changes.size(), 1u);
}

TEST_F(Observed, NaNIsIgnoredByEverySetter) {
    Parameter_SFloat sfloat(&manager, 1, "F", "F", 0.5f, -1.0f, 1.0f, Options::NONE, SOUND, 0);
    Parameter_SInt sint(&manager, 2, "S", "S", 3, -64, 63, Options::NONE, SOUND, 0);
    Parameter_Bool boolean(&manager, 3, "B", "B", true, Options::NONE, SOUND, 0);
    for (Parameter* parameter :
         {static_cast<Parameter*>(&sfloat), static_cast<Parameter*>(&sint), static_cast<Parameter*>(&boolean)}) {
        const float before = parameter->normalizedValue();
        // The gesture ends are included because they let even an equal value through. NaN compares
        // unequal to everything, so a plain comparison with the stored value would not stop it.
        for (Event type : {Event::NO_GESTURE, Event::BEGIN_GESTURE, Event::END_GESTURE})
            parameter->setNormalizedValue(NA_N, TOKEN, type);
        parameter->setConcreteValue(NA_N, TOKEN);
        EXPECT_EQ(parameter->normalizedValue(), before) << parameter->serializedName();
        EXPECT_EQ(parameter->changeCount(), 0u);
    }
    sfloat.setValue(NA_N, TOKEN, Event::NO_GESTURE);
    EXPECT_EQ(sfloat.changeCount(), 0u);
    EXPECT_TRUE(observer.changes.empty());
}

TEST_F(Observed, NotifyInterval) {
    struct Case {
        std::uint32_t interval;
        std::vector<float> values;
        std::vector<float> notified;
    };
    // 0 and 1 report every change, 3 reports every third. The 1100 rows follow the distance from
    // the value last reported, at first the default of 0.5: 0.61 is 0.11 away and is told, 0.70 is
    // only 0.09 from 0.61 and is not, 0.72 is told again. In the last row 0.9 is 0.4 away and
    // stays silent, while 0.0 is 0.5 away and is told.
    const Case cases[] = {
        {0, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}},
        {1, {0.1f, 0.2f}, {0.1f, 0.2f}},
        {3, {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f}, {0.3f, 0.6f, 0.9f}},
        {1100, {0.55f, 0.61f, 0.65f, 0.70f, 0.72f}, {0.61f, 0.72f}},
        {1100, {0.45f, 0.39f}, {0.39f}},
        {1500, {0.9f, 0.0f, 1.0f}, {0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        observer.changes.clear();
        // A new parameter for each case, so the counting and the last reported value start afresh.
        Parameter_UFloat parameter(&manager, 9, "P", "P", 0.5f, 0.0f, 1.0f, Options::NONE, SOUND, c.interval);
        for (float value : c.values) parameter.setNormalizedValue(value, TOKEN, Event::NO_GESTURE);
        ASSERT_EQ(observer.changes.size(), c.notified.size()) << c.interval;
        for (std::size_t i = 0; i < c.notified.size(); ++i)
            EXPECT_FLOAT_EQ(observer.changes[i].value, c.notified[i]) << c.interval;
        // The interval holds back notifications only; every change is stored and counted.
        EXPECT_EQ(parameter.changeCount(), c.values.size());
    }
}

TEST(Parameter, ConversionsBetweenNormalisedAndConcrete) {
    struct Case {
        Type type;
        float normalized;
        float concrete;
    };
    // These conversions know the type but no parameter, so they clamp to the limits of the type.
    // SINT at 0.5 gives 0.5 * 127 - 64 = -0.5, rounded to -1. An unknown type hands the number
    // back unchanged.
    const Case toConcrete[] = {
        {Type::SINT, 0.0f, -64.0f}, {Type::SINT, 1.0f, 63.0f}, {Type::SINT, 0.5f, -1.0f},    {Type::SINT, 2.0f, 63.0f},
        {Type::UINT, 0.5f, 64.0f},  {Type::UINT, -1.0f, 0.0f}, {Type::SFLOAT, 0.25f, -0.5f}, {Type::UFLOAT, 1.5f, 1.0f},
        {Type::BOOL, 0.001f, 1.0f}, {Type::BOOL, 0.0f, 0.0f},  {Type(9), 7.5f, 7.5f},
    };
    for (const Case& c : toConcrete)
        EXPECT_FLOAT_EQ(Parameter::normalizedToConcreteValue(c.type, c.normalized), c.concrete)
            << int(c.type) << " " << c.normalized;

    struct Back {
        Type type;
        float concrete;
        float normalized;
    };
    // This direction cuts towards zero instead of rounding: -0.9 becomes 0, stored as 64 / 127,
    // and 12.7 becomes 12. Huge and infinite inputs must be clamped before they become integers,
    // since converting a float that is out of range is undefined. For BOOL everything but 0 is on,
    // negative numbers included.
    const Back back[] = {
        {Type::SINT, -0.9f, 64.0f / 127.0f},
        {Type::SINT, 70.0f, 1.0f},
        {Type::SINT, -1e30f, 0.0f},
        {Type::SINT, INF, 1.0f},
        {Type::UINT, -5.0f, 0.0f},
        {Type::UINT, 12.7f, 12.0f / 127.0f},
        {Type::UINT, 1e30f, 1.0f},
        {Type::SFLOAT, 0.5f, 0.75f},
        {Type::SFLOAT, -3.0f, 0.0f},
        {Type::UFLOAT, 2.0f, 1.0f},
        {Type::BOOL, 0.0f, 0.0f},
        {Type::BOOL, -0.1f, 1.0f},
        {Type(0), 7.5f, 7.5f},
    };
    for (const Back& c : back)
        EXPECT_FLOAT_EQ(Parameter::concreteToNormalizedValue(c.type, c.concrete), c.normalized)
            << int(c.type) << " " << c.concrete;
    for (Type type : {Type::SINT, Type::UINT, Type::SFLOAT, Type::UFLOAT, Type::BOOL}) {
        // NaN has to come out as NaN and not as some valid number, so that the setters can still
        // recognise and ignore it.
        EXPECT_TRUE(std::isnan(Parameter::concreteToNormalizedValue(type, NA_N)));
        EXPECT_TRUE(std::isnan(Parameter::normalizedToConcreteValue(type, NA_N)));
    }
}

TEST(Parameter, DisplayText) {
    Parameter_SInt sint(nullptr, 1, "S", "S", 0, -64, 63, Options::NONE, SOUND, 0);
    Parameter_UInt uint(nullptr, 2, "U", "U", 0, 0, 127, Options::NONE, SOUND, 0);
    Parameter_SFloat sfloat(nullptr, 3, "F", "F", 0.0f, -1.0f, 1.0f, Options::NONE, SOUND, 0);
    Parameter_Bool boolean(nullptr, 5, "B", "B", false, Options::NONE, SOUND, 0);
    struct Case {
        // A reference, so the parameters are declared before the table and must outlive it.
        const Parameter& parameter;
        float value;
        const char* text;
    };
    // The text shows the number passed in, not the stored one, and does not clamp it to the
    // parameter's range: 1e20 ends at the largest int, not at 63. Integers are cut towards zero,
    // and NaN appears as 0 or OFF.
    const Case cases[] = {
        {sint, -3.7f, "-3"},          {sint, 12.0f, "12"},   {sint, NA_N, "0"},         {sint, 1e20f, "2147483647"},
        {uint, -2.0f, "0"},           {uint, 5.9f, "5"},     {uint, INF, "4294967295"}, {sfloat, 0.25f, "0.250000"},
        {sfloat, -1.0f, "-1.000000"}, {boolean, 0.5f, "ON"}, {boolean, 0.0f, "OFF"},    {boolean, NA_N, "OFF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.parameter.displayValue_from(c.value), c.text) << c.parameter.serializedName() << " " << c.value;
}

TEST_F(Observed, ReadsOneValueText) {
    Parameter_UFloat parameter(&manager, 1100, "Master Volume", "MASTER_VOLUME", 0.75f, 0.0f, 1.0f, Options::NONE,
                               SerializeWhat::MASTER, 0);
    struct Case {
        const char* text;
        bool result;
        float stored;
    };
    // A text without a usable number gives false and sets the default of 0.75 instead of keeping
    // the old value. "nan" and "inf" count as unusable, while 1.5 is merely clamped and gives
    // true.
    const Case cases[] = {
        {"0.250000", true, 0.25f}, {"  0.5xyz", true, 0.5f}, {"1.5", true, 1.0f},   {"abc", false, 0.75f},
        {"", false, 0.75f},        {"nan", false, 0.75f},    {"inf", false, 0.75f}, {"1e39", false, 0.75f},
    };
    for (const Case& c : cases) {
        // 0.1 differs from every expected result, so each case causes exactly one notification,
        // the failing ones included.
        parameter.setNormalizedValue(0.1f, TOKEN, Event::NO_GESTURE);
        observer.changes.clear();
        EXPECT_EQ(parameter.deserialize("MASTER_VOLUME", c.text, 3, ParameterObserver::TOKEN_DOCUMENT), c.result)
            << c.text;
        EXPECT_FLOAT_EQ(parameter.normalizedValue(), c.stored) << c.text;
        ASSERT_EQ(observer.changes.size(), 1u);
        EXPECT_EQ(observer.changes[0].token, ParameterObserver::TOKEN_DOCUMENT);
        EXPECT_EQ(observer.changes[0].type, Event::NO_GESTURE);
    }
}

TEST_F(Observed, TypedSettersClampTheConcreteValue) {
    Parameter_SInt transpose(&manager, 2110, "Transpose", "TRANSPOSE", 0, -24, 24, Options::NONE, SOUND, 0);
    // The parameter's own range applies, not that of the type: 100 would fit up to 63 as a SINT
    // but ends at 24 here.
    transpose.setValue(100, TOKEN, Event::SET_VALUE);
    EXPECT_FLOAT_EQ(transpose.concreteValue(), 24.0f);
    transpose.setValue(-7, TOKEN, Event::SET_VALUE);
    EXPECT_FLOAT_EQ(transpose.concreteValue(), -7.0f);

    Parameter_UInt voices(&manager, 2120, "Voices", "VOICES", 8, 1, 24, Options::NONE, SOUND, 0);
    voices.setValue(0, TOKEN, Event::NO_GESTURE);
    EXPECT_FLOAT_EQ(voices.concreteValue(), 1.0f);

    Parameter_SFloat tune(&manager, 2111, "Tune", "TUNE", 1.0f, -1.0f, 1.0f, Options::NONE, SOUND, 0);
    observer.changes.clear();
    tune.setValue(1.5f, TOKEN, Event::NO_GESTURE);  // not equal before clamping
    EXPECT_FLOAT_EQ(tune.normalizedValue(), 1.0f);
    EXPECT_EQ(observer.changes.size(), 1u);
    // Now equal to the stored value, so it is dropped and the count of notifications stays at 1.
    tune.setValue(1.0f, TOKEN, Event::NO_GESTURE);
    EXPECT_EQ(observer.changes.size(), 1u);

    Parameter_UFloat volume(&manager, 2200, "Volume", "VOLUME", 0.5f, 0.0f, 1.0f, Options::NONE, SOUND, 0);
    volume.setValue(0.8f, TOKEN, Event::NO_GESTURE);
    EXPECT_FLOAT_EQ(volume.concreteValue(), 0.8f);

    Parameter_Bool mono(&manager, 2230, "Mono", "MONO", false, Options::NONE, SOUND, 0);
    mono.setValue(true, TOKEN, Event::NO_GESTURE);
    EXPECT_EQ(mono.concreteValue(), 1.0f);

    observer.changes.clear();
    // Cut to 3, not rounded to 4. This setter takes no event type and reports NO_GESTURE.
    transpose.setConcreteValue(3.9f, TOKEN);
    EXPECT_FLOAT_EQ(transpose.concreteValue(), 3.0f);
    ASSERT_EQ(observer.changes.size(), 1u);
    EXPECT_EQ(observer.changes[0].type, Event::NO_GESTURE);
}

TEST(Parameter, RegistrationFollowsTheParameterLifetime) {
    ParameterManager manager("N", 1);
    auto first = std::make_unique<Parameter_UFloat>(&manager, 5, "A", "A", 0.0f, 0.0f, 1.0f, Options::NONE, SOUND, 0);
    EXPECT_EQ(manager.getParameter(5), first.get());
    EXPECT_EQ(first->manager(), &manager);

    // A new group is built before the old one goes; the new entry must survive.
    auto second = std::make_unique<Parameter_UFloat>(&manager, 5, "B", "B", 0.0f, 0.0f, 1.0f, Options::NONE, SOUND, 0);
    EXPECT_EQ(manager.getParameter(5), second.get());
    // The destructor may remove the entry only if it still points to the parameter being
    // destroyed; erasing by id alone would take the newer one out.
    first.reset();
    EXPECT_EQ(manager.getParameter(5), second.get());
    second.reset();
    EXPECT_EQ(manager.getParameter(5), nullptr);
    EXPECT_TRUE(manager.getParameterMap().empty());
}

TEST(Parameter, OutlivesItsManager) {
    RecordingObserver observer;
    // Held by pointer, so that the manager can be destroyed while its parameters are still alive.
    auto manager = std::make_unique<ParameterManager>("N", 1);
    manager->addObserver(&observer);
    Parameter_UFloat parameter(manager.get(), 5, "A", "A", 0.0f, 0.0f, 1.0f, Options::NONE, SOUND, 0);
    // Its id taken over by a newer parameter, it is still detached with the rest.
    Parameter_UFloat replaced(manager.get(), 6, "B", "B", 0.0f, 0.0f, 1.0f, Options::NONE, SOUND, 0);
    // From here on a lookup of id 6 no longer leads to the older parameter, so the manager needs
    // more than its id map to find everything it has to detach.
    Parameter_UFloat replacement(manager.get(), 6, "C", "C", 0.0f, 0.0f, 1.0f, Options::NONE, SOUND, 0);
    manager.reset();
    for (Parameter* orphan : {static_cast<Parameter*>(&parameter), static_cast<Parameter*>(&replaced)}) {
        EXPECT_EQ(orphan->manager(), nullptr);
        // Without a manager the value is still stored, but nobody is notified.
        orphan->setNormalizedValue(0.5f, TOKEN, Event::NO_GESTURE);
        EXPECT_EQ(orphan->normalizedValue(), 0.5f);
    }
    EXPECT_TRUE(observer.changes.empty());
}

}  // namespace
