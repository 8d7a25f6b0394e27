// The editor as drevik play shows it: the cost of one whole window frame at scale 1 and 2, of
// redrawing one control while it changes, and the time from a finger coming down on a key to
// the note sounding in the next render call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

#include "host/EditorWindow.hpp"
#include "host/InstrumentHost.hpp"
#include "host/UnitRenderer.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIWindow.hpp"

namespace {

using namespace Drevik;

constexpr double SAMPLE_RATE = 48000.0;
constexpr unsigned BUFFER = 256;

// What a key of the on-screen keyboard does: a note-on into the engine's MIDI from the screen
// when a finger comes down, a note-off when it goes up.
class KeyStandIn : public UIKit::UIView {
public:
    KeyStandIn(const UIKit::CGRect& frame, iAudioEngine& engine) : UIView(frame), engine_(engine) {}
    void touchesBegan(const UIKit::UITouchSet&, UIKit::UIEvent*) override { engine_.sendMidi({0x90, 69, 100}); }
    void touchesEnded(const UIKit::UITouchSet&, UIKit::UIEvent*) override { engine_.sendMidi({0x80, 69, 0}); }

private:
    iAudioEngine& engine_;
};

struct Editor {
    Host::InstrumentHost instrument;
    Host::EditorWindow window{instrument.viewController(), instrument.viewController()->preferredContentSize()};
};

void wholeFrame(benchmark::State& state) {
    Editor editor;
    const double scale = double(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(editor.window.picture(scale));
    state.SetLabel("the editor's window, " + std::to_string(int(editor.window.size().width)) + " x " +
                   std::to_string(int(editor.window.size().height)) + " points");
}
BENCHMARK(wholeFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void oneControlChanging(benchmark::State& state) {
    Editor editor;
    const auto button = std::make_shared<UIKit::UIButton>(UIKit::CGRectMake(100, 100, 48, 48));
    button->setTitle("Go", UIKit::UIControlStateNormal);
    button->setBackgroundColor(UIKit::UIColor::darkGrayColor());
    editor.window.window().addSubview(button);
    const double scale = double(state.range(0));
    editor.window.draw(scale);
    bool highlighted = false;
    for (auto _ : state) {
        highlighted = !highlighted;
        button->setHighlighted(highlighted);
        button->setNeedsDisplay();
        benchmark::DoNotOptimize(editor.window.draw(scale));
    }
}
BENCHMARK(oneControlChanging)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// From the finger's coming down (what drevik play does with a mouse-down) to the first sounding
// sample of the render call that follows: the main thread's part and the render's, and how far
// into the call the note starts. In drevik play the call follows within one buffer.
void fingerDownToNoteOn(benchmark::State& state) {
    Editor editor;
    Host::UnitRenderer renderer(editor.instrument.audioUnit(), SAMPLE_RATE, BUFFER);
    const auto key = std::make_shared<KeyStandIn>(UIKit::CGRectMake(0, 400, 60, 170), editor.instrument.engine());
    editor.window.window().addSubview(key);
    std::int64_t sampleTime = 0;
    const auto render = [&] {
        renderer.render(sampleTime, BUFFER);
        sampleTime += BUFFER;
    };
    std::int64_t latestFrame = 0;
    for (auto _ : state) {
        editor.window.window().fingerDown(0, {30, 500});
        Host::runMainThread(0.0);
        render();
        const auto left = renderer.left();
        const auto sounding = std::find_if(left.begin(), left.end(), [](float x) { return x != 0.0f; });
        latestFrame = std::max<std::int64_t>(latestFrame, sounding - left.begin());
        state.PauseTiming();
        editor.window.window().fingerUp(0);
        Host::runMainThread(0.0);
        // Until the release has died away.
        for (int call = 0; call < 200; ++call) render();
        state.ResumeTiming();
    }
    state.counters["latest_frame_in_call"] = double(latestFrame);
    state.counters["buffer_frames"] = BUFFER;
}
BENCHMARK(fingerDownToNoteOn)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
