#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "host/play/MidiInbox.hpp"

namespace {

using Drevik::Host::MidiInbox;

struct Delivered {
    std::uint32_t frame;
    std::vector<std::uint8_t> bytes;
    bool operator==(const Delivered&) const = default;
};

constexpr double RATE = 48000.0;
constexpr std::uint32_t FRAMES = 480;  // 10 ms
constexpr std::int64_t MS = 1000000;   // nanoseconds
constexpr auto MAIN = MidiInbox::Sender::MAIN_THREAD;
constexpr auto SEQUENCER = MidiInbox::Sender::SEQUENCER;

std::vector<Delivered> call(MidiInbox& inbox, std::int64_t at) {
    std::vector<Delivered> delivered;
    inbox.deliver(at, FRAMES, RATE, [&](std::uint32_t frame, std::span<const std::uint8_t> bytes) {
        delivered.push_back({frame, {bytes.begin(), bytes.end()}});
    });
    return delivered;
}

TEST(MidiInbox, WhatArrivesDuringOneBufferPlaysDuringTheNextWithItsSpacing) {
    MidiInbox inbox;
    const std::uint8_t on[] = {0x90, 60, 100}, off[] = {0x80, 60, 0}, program[] = {0xC0, 5};
    // Before the first call there is no earlier call to measure from: at its start.
    inbox.post(MAIN, on, 1 * MS);
    EXPECT_EQ(call(inbox, 5 * MS), (std::vector<Delivered>{{0, {0x90, 60, 100}}}));
    // 2.5 ms and 7.5 ms into the 10 ms since that call: a quarter and three quarters into this one.
    inbox.post(MAIN, off, 7 * MS + MS / 2);
    inbox.post(SEQUENCER, program, 12 * MS + MS / 2);
    EXPECT_EQ(call(inbox, 15 * MS), (std::vector<Delivered>{{120, {0x80, 60, 0}}, {360, {0xC0, 5}}}));
    // A message stamped after the call waits for the next one.
    inbox.post(MAIN, on, 16 * MS);
    inbox.post(MAIN, off, 26 * MS);
    EXPECT_EQ(call(inbox, 25 * MS), (std::vector<Delivered>{{48, {0x90, 60, 100}}}));
    EXPECT_EQ(call(inbox, 35 * MS), (std::vector<Delivered>{{48, {0x80, 60, 0}}}));
    // After a late call, what arrived further from the last call than a buffer is at its last frame.
    inbox.post(MAIN, on, 50 * MS);
    EXPECT_EQ(call(inbox, 60 * MS), (std::vector<Delivered>{{FRAMES - 1, {0x90, 60, 100}}}));
    EXPECT_TRUE(call(inbox, 70 * MS).empty());
}

TEST(MidiInbox, AFullInboxDropsAndCountsAndTwoSendersLoseNothingElse) {
    MidiInbox inbox;
    const std::uint8_t on[] = {0x90, 60, 100};
    for (std::size_t k = 0; k < MidiInbox::CAPACITY; ++k) ASSERT_TRUE(inbox.post(MAIN, on, 1));
    EXPECT_FALSE(inbox.post(MAIN, on, 1));
    EXPECT_EQ(inbox.dropped(), 1u);
    EXPECT_EQ(call(inbox, 10).size(), MidiInbox::CAPACITY);

    // Both senders' threads send while the render thread takes; each sender's messages come in
    // its order, and the two are merged by their times.
    std::vector<std::thread> senders;
    for (const auto sender : {MAIN, SEQUENCER}) {
        senders.emplace_back([&inbox, sender] {
            for (int k = 0; k < 2000; ++k) {
                const std::uint8_t message[] = {std::uint8_t(0x90 | int(sender)), std::uint8_t(k % 128), 1};
                while (!inbox.post(sender, message, 20 + 2 * k + int(sender))) std::this_thread::yield();
            }
        });
    }
    std::vector<Delivered> taken;
    for (std::int64_t at = 10000; taken.size() < 4000; at += 10000) {
        for (auto& message : call(inbox, at)) taken.push_back(message);
    }
    for (auto& sender : senders) sender.join();
    int next[2] = {0, 0};
    for (const Delivered& message : taken) {
        int& expected = next[message.bytes[0] & 1];
        EXPECT_EQ(message.bytes[1], expected % 128);
        ++expected;
    }
    EXPECT_EQ(next[0] + next[1], 4000);
}

}  // namespace
