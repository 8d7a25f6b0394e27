#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

#include "engine/TripleBuffer.hpp"

namespace {

using Record = std::array<int, 64>;

Record filled(int value) {
    Record record;
    record.fill(value);
    return record;
}

TEST(TripleBuffer, TheReaderSeesTheLatestRecord) {
    Drevik::TripleBuffer<Record> buffer(filled(0));
    EXPECT_EQ(buffer.read()[0], 0);
    buffer.write(filled(1));
    buffer.write(filled(2));
    EXPECT_EQ(buffer.read(), filled(2));
    EXPECT_EQ(buffer.read(), filled(2));
    buffer.write(filled(3));
    EXPECT_EQ(buffer.read(), filled(3));
}

// A writer publishing as fast as it can: every record read is one that was written, whole, and
// the values never go back.
TEST(TripleBuffer, RecordsArriveWholeAndInOrder) {
    Drevik::TripleBuffer<Record> buffer(filled(0));
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 1; i <= 20000; ++i) buffer.write(filled(i));
        done = true;
    });
    int last = 0;
    while (!done) {
        const Record& record = buffer.read();
        ASSERT_EQ(record, filled(record[0]));
        ASSERT_GE(record[0], last);
        last = record[0];
    }
    writer.join();
    EXPECT_EQ(buffer.read(), filled(20000));
}

}  // namespace
