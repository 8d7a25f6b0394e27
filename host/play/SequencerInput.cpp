/*
 * Opens an ALSA sequencer client with one input port and runs a thread that turns its events into
 * MIDI bytes for the inbox. The constructor sets up the client, the port, the wake pipe and the
 * optional connection before the thread starts, so the thread finds them ready. The destructor
 * writes to the pipe to end the thread's wait, joins it, and only then closes what it was using.
 */
#include "host/play/SequencerInput.hpp"

#include <alsa/asoundlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace Drevik::Host {
namespace {

constexpr const char* NAME = "Drevik";
// Long enough for any channel message a sequencer event stands for.
constexpr long DECODE_BYTES = 16;

// Steady clock, not wall time, so the stamps do not run backwards when the system time is set.
std::int64_t nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void silenceAlsaLibraryMessages() { snd_lib_error_set_handler(&ignoreAlsaMessage); }

SequencerInput::SequencerInput(MidiInbox& inbox, const std::optional<std::string>& connectFrom) : inbox_(inbox) {
    // Non-blocking, because receive() reads until the queue is empty and must then get an error
    // back instead of waiting there.
    if (const int error = snd_seq_open(&sequencer_, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK); error < 0) {
        sequencer_ = nullptr;
        throw NoSequencer(std::string("no ALSA sequencer (") + snd_strerror(error) + ")");
    }
    snd_seq_set_client_name(sequencer_, NAME);
    port_ = snd_seq_create_simple_port(sequencer_, NAME, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE,
                                       SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    // A constructor that throws runs no destructor, so the failure paths from here on close by
    // hand what is already open.
    if (port_ < 0 || ::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) {
        snd_seq_close(sequencer_);
        throw NoSequencer("the ALSA sequencer gives no port");
    }
    if (connectFrom) {
        snd_seq_addr_t from{};
        if (snd_seq_parse_address(sequencer_, &from, connectFrom->c_str()) < 0 ||
            snd_seq_connect_from(sequencer_, port_, from.client, from.port) < 0) {
            ::close(wake_[0]);
            ::close(wake_[1]);
            snd_seq_close(sequencer_);
            throw std::runtime_error("no MIDI port " + *connectFrom + " to take MIDI in from");
        }
    }
    thread_ = std::thread([this] { receive(); });
}

SequencerInput::~SequencerInput() {
    const char stop = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_[1], &stop, 1);
    thread_.join();
    ::close(wake_[0]);
    ::close(wake_[1]);
    snd_seq_close(sequencer_);
}

std::string SequencerInput::address() const {
    return std::to_string(snd_seq_client_id(sequencer_)) + ":" + std::to_string(port_);
}

void SequencerInput::receive() {
    snd_midi_event_t* decoder = nullptr;
    if (snd_midi_event_new(DECODE_BYTES, &decoder) < 0) return;
    snd_midi_event_no_status(decoder, 1);  // every message with its status byte
    const int count = snd_seq_poll_descriptors_count(sequencer_, POLLIN);
    std::vector<pollfd> waits(static_cast<std::size_t>(count) + 1);
    snd_seq_poll_descriptors(sequencer_, waits.data(), static_cast<unsigned>(count), POLLIN);
    waits.back() = {wake_[0], POLLIN, 0};
    while (true) {
        if (::poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) break;
        // The pipe is looked at before the events, so a stop ends the loop even with events still
        // queued.
        if (waits.back().revents != 0) break;
        snd_seq_event_t* event = nullptr;
        while (snd_seq_event_input(sequencer_, &event) >= 0 && event != nullptr) {
            unsigned char bytes[DECODE_BYTES];
            // A note-on on the first channel decodes to 0x90 and two data bytes and is posted. A
            // clock tick, 0xF8, is dropped, and so is an event without a MIDI form, for which the
            // length is negative.
            const long length = snd_midi_event_decode(decoder, bytes, DECODE_BYTES, event);
            // Channel messages only: what the audio unit takes.
            if (length >= 1 && length <= 3 && bytes[0] >= 0x80 && bytes[0] < 0xF0) {
                inbox_.post(MidiInbox::Sender::SEQUENCER, {bytes, static_cast<std::size_t>(length)}, nowNanoseconds());
            }
        }
    }
    snd_midi_event_free(decoder);
}

}  // namespace Drevik::Host
