#ifndef DREVIK_PLATFORM_AUDIOUNIT_AUDIOUNITERROR_HPP
#define DREVIK_PLATFORM_AUDIOUNIT_AUDIOUNITERROR_HPP

#include <string>

#include "platform/audiounit/AudioTypes.hpp"

namespace Drevik::AudioUnit {

// Fills an optional error out-parameter with an OSStatus error.
inline void setAudioUnitError(Foundation::NSError* outError, OSStatus status, std::string description) {
    if (outError == nullptr) return;
    *outError = Foundation::NSError{Foundation::NSOSStatusErrorDomain, status, std::move(description)};
}

}  // namespace Drevik::AudioUnit

#endif
