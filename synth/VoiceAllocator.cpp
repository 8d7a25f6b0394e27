/*
 * Turns the note messages of a block into moves of voices between lists, then renders the voices
 * and sums their output. allVoices_ owns the voices while the lists hold bare pointers, so code
 * that takes a voice out of one list must put it into another or the voice is lost to the pool.
 * process drives a block: messages first, then the key-held, releasing and fading voices, with
 * each rendered voice noted in rendered_ for mix. Poly and mono assignment share noteOn, which
 * keeps the held notes and the last note that the mono fallback relies on.
 */
#include "synth/VoiceAllocator.hpp"

#include <algorithm>

#include "dsp/midi/NoteMessages.hpp"
#include "synth/iInstrument.hpp"

namespace Drevik {
namespace {

constexpr int CONTROL_CHANGE = 0xB0;
constexpr int HOLD_PEDAL = 64;
constexpr std::size_t NOTE_NUMBERS = 256;

// The list must not be empty; callers check that first. Erasing at the front keeps the order of
// the rest, so the front stays the voice that has been in the list longest.
iVoice* takeFirst(VoiceAllocator::VoiceList& list) {
    iVoice* voice = list.front();
    list.erase(list.begin());
    return voice;
}

// Moves the first voice of from to the end of to.
iVoice* moveFirst(VoiceAllocator::VoiceList& from, VoiceAllocator::VoiceList& to) {
    iVoice* voice = takeFirst(from);
    to.push_back(voice);
    return voice;
}

}  // namespace

VoiceAllocator::VoiceAllocator(const iSynthAudioEngine* engine, const iVoiceFactory* factory, unsigned capacity,
                               unsigned channels)
    : maxPolyphony_(capacity) {
    // A capacity of 8 makes 16 voices. The pool keeps this size when setMaxPolyphony later changes
    // the limit.
    const std::size_t count = 2 * static_cast<std::size_t>(capacity);
    for (VoiceList* list : {&keyHeld_, &release_, &fade_, &free_, &rendered_}) {
        list->reserve(count);
    }
    allVoices_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        allVoices_.push_back(factory->createVoice(engine));
        free_.push_back(allVoices_.back().get());
    }
    heldNotes_.reserve(NOTE_NUMBERS);
    mixBuffers_.resize(allVoices_.empty() ? channels : allVoices_.front()->numOfOutputChannels());
}

VoiceAllocator::~VoiceAllocator() = default;

void VoiceAllocator::noteOn(iInstrument* instrument, int note, int velocity, int pressure) {
    heldNotes_.insert(note);
    // Taken before a voice is assigned, or the new note would count itself. A voice whose keyUp
    // answered false is still in this list and counts as well.
    const bool anotherKeyHeld = !keyHeld_.empty();
    // No polyphony, no voice: the note is still remembered.
    if (maxPolyphony_ > 0) {
        if (isMono()) {
            noteOnMono(instrument, anotherKeyHeld, note, velocity, pressure);
        } else {
            noteOnPoly(instrument, anotherKeyHeld, note, velocity, pressure);
        }
    }
    // Updated after the voice has started, because both paths pass the previous note to it as
    // lastNote_.
    lastNote_ = note;
    lastVelocity_ = velocity;
}

// Keeps one voice for the note: the one already holding a key, else a free one, else the oldest
// releasing one. If only fading voices are left, the note gets no voice.
void VoiceAllocator::noteOnMono(iInstrument* instrument, bool anotherKeyHeld, int note, int velocity, int pressure) {
    iVoice* voice = nullptr;
    if (!keyHeld_.empty()) {
        voice = keyHeld_.front();
    } else if (!free_.empty()) {
        voice = moveFirst(free_, keyHeld_);
    } else if (!release_.empty()) {
        voice = moveFirst(release_, keyHeld_);
    } else {
        return;
    }
    // Every other voice fades out in the next block, without a note-off.
    for (VoiceList* list : {&keyHeld_, &release_}) {
        for (iVoice* other : *list) {
            if (other != voice) fade_.push_back(other);
        }
        // The others are erased only after the loop has put them on the fade list, so the list
        // does not change while it is walked. Afterwards keyHeld_ holds just the chosen voice and
        // release_ is empty.
        std::erase_if(*list, [voice](iVoice* v) { return v != voice; });
    }
    if (pedalDown_) voice->holdPedal(instrument, true);
    voice->noteOn(instrument, true, anotherKeyHeld, lastNote_, note, velocity, pressure);
}

void VoiceAllocator::noteOnPoly(iInstrument* instrument, bool anotherKeyHeld, int note, int velocity, int pressure) {
    iVoice* voice = nullptr;
    // Fading voices do not count towards the limit. With a limit of 4, four held keys and free
    // voices left, a fifth note sends the oldest voice to the fade list and takes a free one, so
    // the count stays at 4.
    if (numOfActiveVoices() < maxPolyphony_) {
        if (!free_.empty()) {
            voice = moveFirst(free_, keyHeld_);
        } else if (!fade_.empty()) {
            voice = moveFirst(fade_, keyHeld_);
            // This voice was still waiting for its fade, so it is stopped here instead of in
            // renderList.
            voice->stop();
        }
    } else {
        // Releasing voices are taken first; a held key loses its voice only when nothing is in
        // release.
        VoiceList& victims = release_.empty() ? keyHeld_ : release_;
        if (victims.empty()) {
            return;
        }
        if (!free_.empty()) {
            fade_.push_back(takeFirst(victims));
            voice = moveFirst(free_, keyHeld_);
        } else {
            // victims may be keyHeld_ itself. moveFirst erases before it appends, so the voice
            // then simply goes from the front to the back as the newest.
            voice = moveFirst(victims, keyHeld_);
            voice->stop();
        }
    }
    // Stays null when the limit is above the size of the pool and each voice is already holding a
    // key or releasing.
    if (voice != nullptr) {
        if (pedalDown_) voice->holdPedal(instrument, true);
        voice->noteOn(instrument, false, anotherKeyHeld, lastNote_, note, velocity, pressure);
    }
}

void VoiceAllocator::noteOff(iInstrument* instrument, int note, int velocity, int pressure) {
    // Erased first, so the fallback below cannot choose the key that was just released.
    heldNotes_.erase(note);
    if (isMono() && lastNote_ == note && !heldNotes_.empty()) {
        // The set is sorted, so begin is the lowest key. With 60, 64 and 67 held and 67 played
        // last, releasing 67 plays 60 again at the velocity of the last note-on.
        noteOn(instrument, *heldNotes_.begin(), lastVelocity_, pressure);
    }
    for (std::size_t i = 0; i < keyHeld_.size();) {
        iVoice* voice = keyHeld_[i];
        // A voice whose keyUp answers false stays in the key-held list. The index moves on only
        // when nothing was erased, because the next voice slides into the gap.
        if (voice->note() == note && voice->keyUp(instrument, velocity, pressure)) {
            keyHeld_.erase(keyHeld_.begin() + static_cast<std::ptrdiff_t>(i));
            release_.push_back(voice);
        } else {
            ++i;
        }
    }
}

// Free voices are told too. No voice changes its list here, so one that the pedal lets go stays in
// keyHeld_ until it ends or another call moves it.
void VoiceAllocator::holdPedal(iInstrument* instrument, bool down) {
    pedalDown_ = down;
    for (const std::shared_ptr<iVoice>& voice : allVoices_) {
        voice->holdPedal(instrument, down);
    }
}

void VoiceAllocator::releaseAll(iInstrument* instrument) {
    for (iVoice* voice : keyHeld_) {
        // Key up and not sustained: the pedal's release has let it go already.
        if (voice->isKeyHeld() || voice->isSustained()) voice->forceRelease(instrument);
        release_.push_back(voice);
    }
    keyHeld_.clear();
    heldNotes_.clear();
}

// Unlike releaseAll, this leaves heldNotes_ alone, so keys that are still down remain known to the
// mono fallback.
void VoiceAllocator::stopAll() {
    for (VoiceList* list : {&keyHeld_, &release_, &fade_}) {
        for (iVoice* voice : *list) {
            voice->stop();
            free_.push_back(voice);
        }
        list->clear();
    }
}

// Buffers grow but do not shrink. Calling this with the longest block before rendering keeps the
// resize in mix from allocating.
void VoiceAllocator::reserve(unsigned frames) {
    for (const std::shared_ptr<iVoice>& voice : allVoices_) {
        voice->reserve(frames);
    }
    for (std::vector<float>& buffer : mixBuffers_) {
        if (buffer.size() < frames) buffer.resize(frames);
    }
}

void VoiceAllocator::process(iInstrument* instrument, const ChannelInputs& inputs, unsigned frames, float sampleRate,
                             const Clock& clock, const MidiQueue& midi) {
    for (const MidiMessage& message : midi) {
        if (MIDI::isNoteOff(message)) {
            noteOff(instrument, message.data1, message.data2, instrument->polyphonicPressure(message.data1));
        } else if ((message.status & 0xF0) == CONTROL_CHANGE && message.data1 == HOLD_PEDAL) {
            // Any value other than 0 counts as down, 1 as much as 127.
            holdPedal(instrument, message.data2 != 0);
        } else if (MIDI::isNoteOn(message)) {
            noteOn(instrument, message.data1, message.data2, instrument->polyphonicPressure(message.data1));
        }
    }
    rendered_.clear();
    renderList(keyHeld_, instrument, inputs, frames, sampleRate, clock, midi, false);
    renderList(release_, instrument, inputs, frames, sampleRate, clock, midi, false);
    renderList(fade_, instrument, inputs, frames, sampleRate, clock, midi, true);
    mix(frames);
}

void VoiceAllocator::renderList(VoiceList& list, iInstrument* instrument, const ChannelInputs& inputs, unsigned frames,
                                float sampleRate, const Clock& clock, const MidiQueue& midi, bool fadeAll) {
    for (std::size_t i = 0; i < list.size();) {
        iVoice* voice = list[i];
        voice->process(instrument, inputs, frames, sampleRate, clock, midi);
        // Noted before the voice may be freed, since its last block still belongs to the mix.
        rendered_.push_back(voice);
        if (fadeAll || !voice->isActive()) {
            // The fade has to come after process and before mix, which reads the voice's channels.
            // A voice stolen in this block therefore renders once more and is free at the end of
            // it.
            voice->fadeout(frames);
            voice->stop();
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            free_.push_back(voice);
        } else {
            ++i;
        }
    }
}

void VoiceAllocator::mix(unsigned frames) {
    for (std::size_t c = 0; c < mixBuffers_.size(); ++c) {
        std::vector<float>& buffer = mixBuffers_[c];
        if (buffer.size() < frames) buffer.resize(frames);
        if (rendered_.empty()) {
            std::fill(buffer.begin(), buffer.end(), 0.0f);
            continue;
        }
        float* out = buffer.data();
        auto voice = [&](std::size_t v) { return rendered_[v]->channel(static_cast<unsigned>(c)); };
        // Four voices join the sum per pass, each added in the list's order, so every sample is
        // the sum that adding one voice after another gives.
        std::size_t v = 0;
        // The first pass assigns instead of adding, so the buffer needs no clearing. Ten voices
        // take four here, four in the next loop and two singly; three voices take the copy and two
        // single additions.
        if (rendered_.size() >= 4) {
            const float *a = voice(0), *b = voice(1), *d = voice(2), *e = voice(3);
            for (unsigned k = 0; k < frames; ++k) out[k] = ((a[k] + b[k]) + d[k]) + e[k];
            v = 4;
        } else {
            std::copy_n(voice(0), frames, out);
            v = 1;
        }
        for (; v + 4 <= rendered_.size(); v += 4) {
            const float *a = voice(v), *b = voice(v + 1), *d = voice(v + 2), *e = voice(v + 3);
            for (unsigned k = 0; k < frames; ++k) out[k] = (((out[k] + a[k]) + b[k]) + d[k]) + e[k];
        }
        for (; v < rendered_.size(); ++v) {
            const float* in = voice(v);
            for (unsigned k = 0; k < frames; ++k) out[k] += in[k];
        }
    }
}

}  // namespace Drevik
