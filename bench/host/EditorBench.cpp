// The editor as drevik play shows it: the cost of one whole window frame at scale 1 and 2, of
// redrawing the editor surface's knob a finger turns, and the time from a finger coming down on a
// key of the main screen's keyboard to the note sounding in the next render call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "controls/Drevik_Control_Container_View.hpp"
#include "controls/Drevik_Ctrl_RotaryKnob.hpp"
#include "controls/keyboard/Drevik_KeyboardScrollView.hpp"
#include "controls/keyboard/Drevik_KeyboardView.hpp"
#include "host/EditorWindow.hpp"
#include "host/InstrumentHost.hpp"
#include "host/UnitRenderer.hpp"
#include "platform/ui/UIWindow.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Drevik_Plugin_AUViewController.hpp"
#include "screens/Drevik_SynthFrmwrk_MainVwCntrlr.hpp"
#include "screens/EditorSurfaceView.hpp"

namespace {

using namespace Drevik;

constexpr double SAMPLE_RATE = 48000.0;
constexpr unsigned BUFFER = 256;
constexpr int A4 = 69;

// The instrument's editor in its window, its main screen presented.
struct Editor {
    Editor() {
        Host::runMainThread(0.0);
        screen = std::dynamic_pointer_cast<Drevik_SynthFrmwrk_MainVwCntrlr>(
            instrument.viewController()->core()->mainViewController());
        if (!screen) throw std::logic_error("the core shows no synth main screen");
        window.draw(1.0);
    }

    // The centre of the view in window points.
    static UIKit::CGPoint centreOf(const UIKit::UIView& view) {
        const UIKit::CGRect bounds = view.bounds();
        return view.convertPointToView({UIKit::CGRectGetMidX(bounds), UIKit::CGRectGetMidY(bounds)}, nullptr);
    }

    // Before the instrument loads, so its core makes the main screen.
    const bool editorInstalled = (Host::showEditorOfEveryInstrument(), true);
    Host::InstrumentHost instrument;
    Host::EditorWindow window{instrument.viewController(), instrument.viewController()->preferredContentSize()};
    std::shared_ptr<Drevik_SynthFrmwrk_MainVwCntrlr> screen;
};

void wholeFrame(benchmark::State& state) {
    Editor editor;
    const double scale = double(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(editor.window.picture(scale));
    state.SetLabel("the editor's window, " + std::to_string(int(editor.window.size().width)) + " x " +
                   std::to_string(int(editor.window.size().height)) + " points");
}
BENCHMARK(wholeFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// A finger holds the first knob of the editor surface and turns it a few points up and down; each
// step is the knob's tracking, the screen's parameter change and the redraw of what it dirtied.
void oneKnobTurned(benchmark::State& state) {
    Editor editor;
    Drevik_Ctrl_RotaryKnob* knob = nullptr;
    traverseDescendantWithClass<EditorSurfaceView>(*editor.screen->view(), [&](EditorSurfaceView& surface) {
        traverseDescendantWithClass<Drevik_Ctrl_RotaryKnob>(surface, [&](Drevik_Ctrl_RotaryKnob& found) {
            if (knob == nullptr) knob = &found;
        });
    });
    if (knob == nullptr) {
        state.SkipWithError("the main screen shows no editor surface knob");
        return;
    }
    const double scale = double(state.range(0));
    const UIKit::CGPoint centre = Editor::centreOf(*knob);
    UIKit::UIWindow& window = editor.window.window();
    window.fingerDown(0, centre);
    editor.window.draw(scale);
    double pixels = 0;
    bool up = false;
    for (auto _ : state) {
        up = !up;
        window.fingerMove(0, {centre.x, centre.y + (up ? -4.0 : 0.0)});
        const Host::PixelRect drawn = editor.window.draw(scale);
        pixels = double(drawn.width) * drawn.height;
    }
    window.fingerUp(0);
    state.counters["redrawn_pixels"] = pixels;
    state.SetLabel("tag " + std::to_string(knob->tag()));
}
BENCHMARK(oneKnobTurned)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// From the finger's coming down on the keyboard's A4 (what drevik play does with a mouse-down) to
// the first sounding sample of the render call that follows: the main thread's part and the
// render's, and how far into the call the note starts. In drevik play the call follows within one
// buffer.
void fingerDownToNoteOn(benchmark::State& state) {
    Editor editor;
    Host::UnitRenderer renderer(editor.instrument.audioUnit(), SAMPLE_RATE, BUFFER);
    const UIKit::UIView* key = editor.screen->keyboardScrollVw()->keyboardView()->viewWithTag(A4);
    if (key == nullptr) {
        state.SkipWithError("the keyboard has no key for A4");
        return;
    }
    const UIKit::CGPoint onKey = Editor::centreOf(*key);
    std::int64_t sampleTime = 0;
    const auto render = [&] {
        renderer.render(sampleTime, BUFFER);
        sampleTime += BUFFER;
    };
    std::int64_t latestFrame = 0;
    for (auto _ : state) {
        editor.window.window().fingerDown(0, onKey);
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
