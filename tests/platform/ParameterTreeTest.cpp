/*
 * Checks the parameter tree from both sides: a host that sets, reads and observes values, and the
 * unit that implements them. Most tests use RecordingUnit, whose callbacks note each value they
 * receive and answer reads from engineValues. The token passed with a set names its originator,
 * and that decides which observers are told. The last two tests build trees without implementor
 * callbacks, one to check stored values and their text, the other to add and remove observers
 * while threads set values.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>
#include <vector>

#include "tests/platform/RecordingUnit.hpp"

namespace Drevik::AudioUnit {
namespace {

using Test::RecordingUnit;

class ParameterTreeTest : public ::testing::Test {
protected:
    // Members are initialised in the order declared, and each of the following ones needs an
    // earlier one, so the order must stay.
    std::shared_ptr<RecordingUnit> unit = std::make_shared<RecordingUnit>();
    std::shared_ptr<AUParameterTree> tree = unit->parameterTree();
    std::shared_ptr<AUParameter> volume = tree->parameterWithAddress(1100);
    std::shared_ptr<AUParameter> hold = tree->parameterWithAddress(2001);
};

TEST_F(ParameterTreeTest, TreeKeepsItsParametersInOrderWithTheirDescription) {
    ASSERT_EQ(tree->allParameters().size(), 2u);
    EXPECT_EQ(tree->allParameters()[0], volume);
    EXPECT_EQ(tree->allParameters()[1], hold);
    EXPECT_EQ(tree->parameterWithAddress(7), nullptr);
    EXPECT_EQ(volume->identifier(), "MASTER_VOLUME");
    EXPECT_EQ(volume->displayName(), "Master Volume");
    // The writable, readable and global-meta flags that RecordingUnit combines.
    EXPECT_EQ(volume->flags(), 0xD0000000u);
    EXPECT_EQ(volume->unit(), kAudioUnitParameterUnit_Generic);
}

TEST_F(ParameterTreeTest, HostSetsReachTheImplementorAndReadsAskTheProvider) {
    volume->setValue(0.75f);
    ASSERT_EQ(unit->implementorSets.size(), 1u);
    EXPECT_EQ(unit->implementorSets[0], (std::pair<AUParameterAddress, AUValue>{1100, 0.75f}));
    // Slot 0 belongs to address 1100. Writing it directly bypasses setValue(), so a parameter that
    // answered from a stored copy would still say 0.75.
    unit->engineValues[0] = 0.125f;  // the engine moved on by itself
    EXPECT_EQ(volume->value(), 0.125f);
    // Null asks for the text of the current value. 0.125 lies exactly between two printable values
    // and rounds to the even digit, giving 0.12.
    EXPECT_EQ(volume->stringFromValue(nullptr), "MASTER_VOLUME=0.12");
    // A value passed by pointer is formatted as given and leaves the parameter unchanged.
    const AUValue asked = 0.5f;
    EXPECT_EQ(hold->stringFromValue(&asked), "KEYBOARD_HOLD=0.50");
}

TEST_F(ParameterTreeTest, ValuesAreClampedToTheRangeAndNonNumbersIgnored) {
    volume->setValue(3.0f);
    volume->setValue(-1.0f);
    volume->setValue(std::numeric_limits<float>::quiet_NaN());
    volume->setValue(std::numeric_limits<float>::infinity());
    // Of four sets two arrive: 3 becomes 1 and -1 becomes 0. Infinity is dropped like NaN, not
    // clamped to the maximum.
    ASSERT_EQ(unit->implementorSets.size(), 2u);
    EXPECT_EQ(unit->implementorSets[0].second, 1.0f);
    EXPECT_EQ(unit->implementorSets[1].second, 0.0f);
}

TEST_F(ParameterTreeTest, AChangeIsNotReportedBackToItsOriginator) {
    std::vector<std::string> heard;
    const auto hostA = tree->tokenByAddingParameterObserver(
        [&](AUParameterAddress address, AUValue) { heard.push_back("A:" + std::to_string(address)); });
    const auto hostB = tree->tokenByAddingParameterObserver(
        [&](AUParameterAddress address, AUValue) { heard.push_back("B:" + std::to_string(address)); });
    const auto holdOnly = hold->tokenByAddingParameterObserver(
        [&](AUParameterAddress address, AUValue) { heard.push_back("hold:" + std::to_string(address)); });

    // Observer A is the originator and hears nothing, while B and the implementor observer are
    // both told. The observer on the other parameter stays silent.
    volume->setValue(0.3f, hostA);
    EXPECT_EQ(heard, (std::vector<std::string>{"B:1100"}));
    EXPECT_EQ(unit->implementorSets.size(), 1u);

    // The unit's own change goes to every host observer but not to its implementor observer.
    heard.clear();
    hold->setValue(1.0f, tree->implementorToken());
    EXPECT_EQ(heard, (std::vector<std::string>{"A:2001", "B:2001", "hold:2001"}));
    EXPECT_EQ(unit->implementorSets.size(), 1u);

    heard.clear();
    tree->removeParameterObserver(hostB);
    hold->removeParameterObserver(holdOnly);
    // Without an originator nobody is left out, so A alone is heard only because the other two
    // were removed.
    hold->setValue(0.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"A:2001"}));
    tree->removeParameterObserver(hostA);
}

TEST_F(ParameterTreeTest, AutomationObserversSeeEventTypesAndHostTimes) {
    std::vector<AUParameterAutomationEvent> recorded;
    const auto recorder =
        tree->tokenByAddingParameterAutomationObserver([&](NSInteger count, const AUParameterAutomationEvent* events) {
            // Events come as a pointer and a count; copying them lets the checks run after the
            // observer is gone.
            recorded.insert(recorded.end(), events, events + count);
        });
    // With the unit as originator the recorder still hears each change, but the unit is not told
    // of its own.
    const auto me = tree->implementorToken();
    volume->setValue(0.1f, me, 500, AUParameterAutomationEventType::Touch);
    volume->setValue(0.2f, me, 600, AUParameterAutomationEventType::Value);
    volume->setValue(0.3f, me, 700, AUParameterAutomationEventType::Release);
    // Without time and type the event must arrive as a plain Value with host time 0.
    volume->setValue(0.4f, me);
    tree->removeParameterObserver(recorder);
    ASSERT_EQ(recorded.size(), 4u);
    EXPECT_EQ(recorded[0].eventType, AUParameterAutomationEventType::Touch);
    EXPECT_EQ(recorded[0].hostTime, 500u);
    EXPECT_EQ(recorded[1].eventType, AUParameterAutomationEventType::Value);
    EXPECT_EQ(recorded[2].eventType, AUParameterAutomationEventType::Release);
    EXPECT_EQ(recorded[2].value, 0.3f);
    EXPECT_EQ(recorded[3].eventType, AUParameterAutomationEventType::Value);
    EXPECT_EQ(recorded[3].hostTime, 0u);
    EXPECT_EQ(recorded[3].address, 1100u);
}

TEST(ParameterTest, WithoutImplementorCallbacksAParameterKeepsAndShowsItsOwnValue) {
    auto steps = AUParameterTree::createParameterWithIdentifier(
        "steps", "Steps", 5, 0.0f, 2.0f, kAudioUnitParameterUnit_Generic, "", 0, {"Eco", "Normal", "High"}, {});
    auto plain = AUParameterTree::createParameterWithIdentifier("plain", "Plain", 6, 0.0f, 10.0f,
                                                                kAudioUnitParameterUnit_Generic, "", 0, {}, {});
    const auto tree = AUParameterTree::createTreeWithChildren({steps, plain});
    steps->setValue(1.0f);
    EXPECT_EQ(steps->value(), 1.0f);
    // With no string callback the value serves as an index into the names given at creation: 1.0
    // picks the second of three.
    EXPECT_EQ(steps->stringFromValue(nullptr), "Normal");
    plain->setValue(2.5f);
    // A parameter without names shows its number instead.
    EXPECT_EQ(plain->stringFromValue(nullptr), "2.5");
}

TEST(ParameterTest, ObserversComeAndGoWhileOtherThreadsSetValues) {
    const auto tree = AUParameterTree::createTreeWithChildren(
        {AUParameterTree::createParameterWithIdentifier("a", "A", 1, 0.0f, 1.0f, kAudioUnitParameterUnit_Generic, "", 0,
                                                        {}, {}),
         AUParameterTree::createParameterWithIdentifier("b", "B", 2, 0.0f, 1.0f, kAudioUnitParameterUnit_Generic, "", 0,
                                                        {}, {})});
    std::atomic<bool> stop{false};
    std::vector<std::thread> setters;
    for (int t = 0; t < 3; ++t) {
        setters.emplace_back([&, t] {
            // Threads 0 and 2 set the same parameter and thread 1 the other, so sets collide on
            // one parameter as well as across the tree.
            for (int i = 0; !stop; ++i) tree->allParameters()[std::size_t(t % 2)]->setValue(float(i % 100) / 100.0f);
        });
    }
    // Each observer's state dies right after its removal: a late call would touch freed memory.
    for (int round = 0; round < 200; ++round) {
        auto calls = std::make_unique<std::atomic<int>>(0);
        // The observer gets a raw pointer on purpose: a shared one would keep the counter alive
        // and hide a late call.
        const auto token =
            tree->tokenByAddingParameterObserver([raw = calls.get()](AUParameterAddress, AUValue) { ++*raw; });
        std::this_thread::yield();
        // Must not return while a setter is still inside the observer, as the counter is freed on
        // the next line.
        tree->removeParameterObserver(token);
        calls.reset();
    }
    // The setters loop until this is set, so it has to come before the joins.
    stop = true;
    for (auto& setter : setters) setter.join();
}

}  // namespace
}  // namespace Drevik::AudioUnit
