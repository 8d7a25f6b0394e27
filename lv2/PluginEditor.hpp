#ifndef DREVIK_LV2_PLUGINEDITOR_HPP
#define DREVIK_LV2_PLUGINEDITOR_HPP

#include <cstdint>
#include <memory>
#include <stdexcept>

#include "host/EditorWindow.hpp"
#include "lv2/MainThreadTurn.hpp"

struct _XDisplay;
struct _XGC;
union _XEvent;

namespace Drevik::Lv2 {

class PluginInstance;

// The editor cannot be opened; the message says why.
class NoEditor : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An instance's editor in a host: the view controller of the instance's instrument in an X window,
// drawn by the EditorWindow that drevik play draws, scaled to fit the window, centred, black around
// it. The left mouse button is finger 0; typed text, Return ("\n") and Backspace go to the first
// responder that takes typing. The window is a child of the host's window when the host gives one,
// a window of its own on the desktop otherwise, which its close button closes.
//
// The host's UI thread, which plays the instrument's main thread for each call (MainThreadScope).
// An idle turn takes the window's events, runs the main run loop on the wall clock (MainThreadTurn)
// and draws what changed.
class PluginEditor {
public:
    // The window's first size is the editor's at the scale (pixels per point). Throws NoEditor when
    // there is no display or the instance already shows its editor.
    PluginEditor(const PluginInstance& instance, std::uintptr_t parentWindow, double scale);
    ~PluginEditor();
    PluginEditor(const PluginEditor&) = delete;
    PluginEditor& operator=(const PluginEditor&) = delete;

    // The X window, as the host embeds it.
    std::uintptr_t window() const { return window_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // One turn; false once the window was closed.
    bool idle();
    // The host gives the window a new size.
    void resize(int width, int height);

private:
    void handle(const _XEvent& event);
    void fit(int width, int height);
    void present();
    void type(const _XEvent& event);

    const PluginInstance& instance_;
    std::unique_ptr<Host::EditorWindow> editor_;
    _XDisplay* display_ = nullptr;
    void* visual_ = nullptr;  // Xlib's Visual, which has no name to declare
    unsigned long colormap_ = 0;
    std::uintptr_t window_ = 0;
    _XGC* gc_ = nullptr;
    unsigned long closeMessage_ = 0;  // the desktop's request to close a window of its own
    int width_ = 0, height_ = 0;
    Host::EditorPlacement placement_;
    AudioPlace place_;    // an editor renders no audio: its turns follow the wall clock
    bool shown_ = false;  // whether the window shows the whole frame as it is
    bool mouseDown_ = false;
    bool closed_ = false;
};

}  // namespace Drevik::Lv2

#endif
