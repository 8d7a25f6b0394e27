/*
 * Fetches the host's musical context and transport state through the installed blocks, leaving the
 * null check and the publishing to the shared base.
 */
#include "plugin/HostContextInfo.hpp"

namespace Drevik {

void HostMusicalContextInfo::readFromHost() {
    // The base must be named: this method hides the base's readFromHost, which takes the asking
    // function.
    HostAnswerInfo::readFromHost([](const AudioUnit::AUHostMusicalContextBlock& block, Values& values) {
        return block(&values.currentTempo, &values.timeSignatureNumerator, &values.timeSignatureDenominator,
                     &values.currentBeatPosition, &values.sampleOffsetToNextBeat,
                     &values.currentMeasureDownbeatPosition);
    });
}

void HostTransportStateInfo::readFromHost() {
    HostAnswerInfo::readFromHost([](const AudioUnit::AUHostTransportStateBlock& block, Values& values) {
        return block(&values.transportStateFlags, &values.currentSamplePosition, &values.cycleStartBeatPosition,
                     &values.cycleEndBeatPosition);
    });
}

}  // namespace Drevik
