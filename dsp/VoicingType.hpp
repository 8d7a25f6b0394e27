#ifndef DREVIK_DSP_VOICINGTYPE_HPP
#define DREVIK_DSP_VOICINGTYPE_HPP

namespace Drevik {

// How a voice starts a note; the envelopes and voice modules act on it.
enum class VoicingType : int {
    Poly = 0,           // a note on a voice of its own: everything restarts
    MonoRetrigger = 1,  // the mono voice restarts from where its envelopes are
    Legato = 2,         // the mono voice changes pitch without restarting
};

}  // namespace Drevik

#endif
