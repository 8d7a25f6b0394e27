/*
 * Times three envelope generators over a repeating note. Each case sets its stages and passes the
 * shared loop two callables, since the generators start and stop through differently named
 * methods. The loop fires them by block count and renders one block per iteration.
 */
#include "bench/dsp/PerSample.hpp"
#include "dsp/env/MultiPointEnvelope.hpp"
#include "dsp/v2/Envelope.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Bench;

// A note every 48 blocks, released after 24, so attack, decay, sustain and release all run.
template <typename Envelope, typename Start, typename Stop>
void runEnvelope(benchmark::State& state, Envelope& envelope, bool withBuffer, Start start, Stop stop) {
    std::vector<float> out(BLOCK_SIZE);
    unsigned block = 0;
    for (auto _ : state) {
        // Block 0 starts a note before anything is rendered. The note is held for 24 * 256 / 48000
        // = 0.128 s, and its release gets the same time before the next start.
        if (block % 48 == 0) start();
        if (block % 48 == 24) stop();
        ++block;
        // With a null buffer the returned value is all there is to observe, so keeping it stops
        // the compiler from dropping the work.
        benchmark::DoNotOptimize(envelope.process(withBuffer ? out.data() : nullptr, BLOCK_SIZE, SAMPLE_RATE));
        benchmark::DoNotOptimize(out.data());
    }
    reportPerSample(state, BLOCK_SIZE);
}

void CurvedAdsr(benchmark::State& state) {
    DSPv2::ADSR envelope;
    envelope.setADSR(0.02f, 0.05f, 0.6f, 0.08f, 0.5f);
    runEnvelope(
        state, envelope, state.range(0) != 0, [&] { envelope.noteOn(VoicingType::Poly); }, [&] { envelope.noteOff(); });
}
BENCHMARK(CurvedAdsr)->ArgName("buffer")->Arg(1)->Arg(0);

void CurvedDahdsr(benchmark::State& state) {
    DSPv2::DAHDSR envelope;
    envelope.setDAHDSR(0.01f, 0.02f, 0.01f, 0.05f, 0.6f, 0.08f, -0.5f);
    runEnvelope(
        state, envelope, true, [&] { envelope.noteOn(VoicingType::Poly); }, [&] { envelope.noteOff(); });
}
BENCHMARK(CurvedDahdsr);

void StraightAdsrSquared(benchmark::State& state) {
    DSP::ENV::ADSR envelope;
    envelope.setADSR(0.02f, 0.05f, 0.6f, 0.08f);
    runEnvelope(
        state, envelope, true, [&] { envelope.gateOn(VoicingType::Poly); }, [&] { envelope.gateOff(); });
}
BENCHMARK(StraightAdsrSquared);

}  // namespace
