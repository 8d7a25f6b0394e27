/*
 * Checks how the notification center picks observers, and how removal behaves during a call, both
 * from inside the observer and from another thread. The center is shared by the whole process and
 * the observers capture locals by reference, so each test removes what it added before those
 * locals go.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/foundation/NSNotificationCenter.hpp"

namespace Drevik::Foundation {
namespace {

TEST(NotificationCenterTest, DeliversByNameAndSender) {
    auto& center = NSNotificationCenter::defaultCenter();
    // The two integers serve only as distinct addresses to tell senders apart.
    int sender = 0;
    int otherSender = 0;
    std::vector<std::string> seen;
    const auto anySender =
        center.addObserverForName("A", nullptr, [&](const NSNotification& n) { seen.push_back("any:" + n.name); });
    const auto oneSender = center.addObserverForName("A", &sender, [&](const NSNotification& n) {
        EXPECT_EQ(n.object, &sender);
        seen.push_back("one:" + n.name);
    });
    const auto everything =
        center.addObserverForName("", nullptr, [&](const NSNotification& n) { seen.push_back("all:" + n.name); });

    center.postNotificationName("A", &sender);
    center.postNotificationName("A", &otherSender);
    center.postNotificationName("B", &sender);
    // The first post matches all three observers, called in the order they were added. The second
    // has another sender and skips "one"; the third has another name and reaches only the observer
    // with the empty name.
    EXPECT_EQ(seen, (std::vector<std::string>{"any:A", "one:A", "all:A", "any:A", "all:A", "all:B"}));

    for (auto token : {anySender, oneSender, everything}) center.removeObserver(token);
    seen.clear();
    center.postNotificationName("A", &sender);
    EXPECT_TRUE(seen.empty());
}

TEST(NotificationCenterTest, ObserverMayRemoveItselfWhileBeingCalled) {
    auto& center = NSNotificationCenter::defaultCenter();
    int calls = 0;
    // Declared ahead of the observer, which captures it by reference and reads it only when
    // called, after the assignment.
    ObserverToken token = 0;
    token = center.addObserverForName("self-removing", nullptr, [&](const NSNotification&) {
        ++calls;
        center.removeObserver(token);
    });
    center.postNotificationName("self-removing", nullptr);
    center.postNotificationName("self-removing", nullptr);
    EXPECT_EQ(calls, 1);
}

TEST(NotificationCenterTest, RemovalWaitsForACallInProgressOnAnotherThread) {
    auto& center = NSNotificationCenter::defaultCenter();
    std::atomic<bool> inside{false};
    std::atomic<bool> finished{false};
    const auto token = center.addObserverForName("slow", nullptr, [&](const NSNotification&) {
        inside = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    std::thread poster([&] { center.postNotificationName("slow", nullptr); });
    while (!inside) std::this_thread::yield();
    // The observer is now in its 50 ms sleep, so removal has a call to wait for.
    center.removeObserver(token);
    EXPECT_TRUE(finished.load());  // remove returned only after the call ended
    poster.join();
}

}  // namespace
}  // namespace Drevik::Foundation
