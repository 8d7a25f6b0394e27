#ifndef DREVIK_HOST_PLAY_SEQUENCERINPUT_HPP
#define DREVIK_HOST_PLAY_SEQUENCERINPUT_HPP

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include "host/play/MidiInbox.hpp"

typedef struct _snd_seq snd_seq_t;

namespace Drevik::Host {

// The machine has no ALSA sequencer; the message says why.
class NoSequencer : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Keeps the ALSA library's own messages (a missing sound card, a missing sequencer) off the
// standard error stream, where the program says in one line what it could not open.
void silenceAlsaLibraryMessages();

// MIDI in from the ALSA sequencer: a client with a writable port, both named "Drevik", that other
// programs connect to (aconnect KEYBOARD Drevik), connected at start to the port given, if any.
// A thread of its own waits for events and posts each channel message to the inbox as it arrives.
class SequencerInput {
public:
    // Throws NoSequencer when the sequencer cannot be opened, std::runtime_error when the port to
    // connect to ("CLIENT:PORT", by number or name) does not exist.
    SequencerInput(MidiInbox& inbox, const std::optional<std::string>& connectFrom);
    ~SequencerInput();
    SequencerInput(const SequencerInput&) = delete;
    SequencerInput& operator=(const SequencerInput&) = delete;

    // "CLIENT:PORT" of the port others connect to.
    std::string address() const;

private:
    void receive();

    MidiInbox& inbox_;
    snd_seq_t* sequencer_ = nullptr;
    int port_ = -1;
    int wake_[2] = {-1, -1};  // a pipe that ends the thread's wait
    std::thread thread_;
};

}  // namespace Drevik::Host

#endif
