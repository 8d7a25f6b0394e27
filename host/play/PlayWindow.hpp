#ifndef DREVIK_HOST_PLAY_PLAYWINDOW_HPP
#define DREVIK_HOST_PLAY_PLAYWINDOW_HPP

#include <optional>
#include <stdexcept>

#include "host/EditorWindow.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace Drevik::Host {

// The machine has no display the program can open a window on; the message says why.
class NoDisplay : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// SDL's video, for as long as it lives; throws NoDisplay.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

// The editor on the screen: an SDL window of the editor's size, resizable, that shows the
// editor's frame scaled to fit (as the main screen's container fits its content), centred, black
// around it; and the mouse, touches and keys as the editor's fingers and typing:
// - the left button is finger 0;
// - with Ctrl or Alt held, the left button puts down finger 1 instead, which stays down where it
//   was let go until the modifier is released: a second finger for two-finger gestures and chords;
// - touches on a touch screen are fingers 2 to 9;
// - typed text, Return ("\n") and Backspace go to the first responder that takes typing.
// Main thread.
class PlayWindow {
public:
    static constexpr int MOUSE_FINGER = 0;
    static constexpr int HELD_FINGER = 1;
    static constexpr int FIRST_TOUCH_FINGER = 2;

    PlayWindow(EditorWindow& editor, const char* title);
    ~PlayWindow();
    PlayWindow(const PlayWindow&) = delete;
    PlayWindow& operator=(const PlayWindow&) = delete;

    // Takes one event; false when it asks the program to quit (the window closed).
    bool handle(const SDL_Event& event);
    // Draws what the editor asked to be drawn again and shows the window when anything changed
    // (or it was uncovered).
    void present();
    // Pixels per point the editor is drawn at now.
    double scale() const { return placement_.scale; }

private:
    void fitEditor();
    UIKit::CGPoint pointAt(int x, int y) const;
    UIKit::CGPoint pointAtTouch(float x, float y) const;
    void fingerDown(int finger, UIKit::CGPoint point);
    void fingerUp(int finger);
    void liftHeldFinger();

    EditorWindow& editor_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    EditorPlacement placement_;         // in the renderer's pixels
    double pixelsPerWindowUnit_ = 1.0;  // the renderer's pixels per window coordinate (high DPI)
    bool shown_ = false;                // whether what the window shows is up to date
    bool mouseDown_ = false;
    bool heldFollowsMouse_ = false;  // finger 1 is down and still moves with the mouse
    bool heldDown_ = false;
    std::optional<long long> touchFingers_[8];  // the SDL finger id of fingers 2 to 9
};

}  // namespace Drevik::Host

#endif
