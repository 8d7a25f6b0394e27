#ifndef DREVIK_PLUGIN_HOSTCONTEXTINFO_HPP
#define DREVIK_PLUGIN_HOSTCONTEXTINFO_HPP

#include <cstdint>
#include <utility>

#include "platform/audiounit/AUAudioUnitTypes.hpp"
#include "plugin/SeqLockedValue.hpp"

namespace Drevik {

// One of the host's answers of the latest render call. The block is installed while render
// resources are allocated; the render thread asks the host through it once per call and
// publishes the answer whole, so other threads read a consistent copy. Without a block, or
// when the host answers false, success is false and every value 0.
template <typename Answer, typename Block>
class HostAnswerInfo {
public:
    using Values = Answer;

    explicit HostAnswerInfo(Block block = {}) { resetWithBlock(std::move(block)); }
    HostAnswerInfo(const HostAnswerInfo&) = delete;
    HostAnswerInfo& operator=(const HostAnswerInfo&) = delete;

    // Not during a render call: stores the block, success false, values zeroed.
    void resetWithBlock(Block block) {
        block_ = std::move(block);
        values_.store(Values{});
    }

    Values values() const { return values_.load(); }
    bool success() const { return values().success; }

protected:
    // ask(block, values) fills the values and answers the host's success.
    template <typename Ask>
    void readFromHost(Ask&& ask) {
        Values answer;
        if (block_) answer.success = ask(block_, answer);
        values_.store(answer.success ? answer : Values{});
    }

private:
    Block block_;
    SeqLockedValue<Values> values_;
};

struct HostMusicalContextValues {
    bool success = false;
    double currentTempo = 0.0;
    double timeSignatureNumerator = 0.0;
    std::int64_t timeSignatureDenominator = 0;
    double currentBeatPosition = 0.0;
    std::int64_t sampleOffsetToNextBeat = 0;
    double currentMeasureDownbeatPosition = 0.0;
};

// The host's musical context: tempo, metre and positions.
class HostMusicalContextInfo : public HostAnswerInfo<HostMusicalContextValues, AudioUnit::AUHostMusicalContextBlock> {
public:
    using HostAnswerInfo::HostAnswerInfo;
    // Render thread.
    void readFromHost();
};

struct HostTransportStateValues {
    bool success = false;
    AudioUnit::AUHostTransportStateFlags transportStateFlags = 0;
    double currentSamplePosition = 0.0;
    double cycleStartBeatPosition = 0.0;
    double cycleEndBeatPosition = 0.0;

    bool isMoving() const { return success && (transportStateFlags & AudioUnit::AUHostTransportStateMoving) != 0; }
};

// The host's transport: whether it moves, and where.
class HostTransportStateInfo : public HostAnswerInfo<HostTransportStateValues, AudioUnit::AUHostTransportStateBlock> {
public:
    using HostAnswerInfo::HostAnswerInfo;
    // Render thread.
    void readFromHost();
};

}  // namespace Drevik

#endif
