/*
 * Shows the editor in an SDL window and turns SDL's events into its touches and typing. SdlVideo
 * must exist before a PlayWindow and outlive it. fitEditor works out where the editor's frame sits
 * in the window; present draws by that placement and the pointer functions map positions back
 * through it. handle keeps track of which fingers the mouse and the touch screen hold down, so
 * that each press is matched with its release, and returns false once the window is to close.
 */
#include "host/play/PlayWindow.hpp"

#include <cairo.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/ui/UIKeyInput.hpp"
#include "platform/ui/UIResponder.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::Host {
namespace {

// Null when there is no first responder or it takes no text; keystrokes are then ignored.
UIKit::UIKeyInput* typingTarget() {
    return dynamic_cast<UIKit::UIKeyInput*>(UIKit::UIResponder::currentFirstResponder());
}

bool secondFingerModifier(std::uint16_t modifiers) { return (modifiers & (KMOD_CTRL | KMOD_ALT)) != 0; }

}  // namespace

SdlVideo::SdlVideo() {
    // SDL would fall back to drawing offscreen, where nobody sees the window.
    const auto set = [](const char* name) { return std::getenv(name) != nullptr && *std::getenv(name) != '\0'; };
    if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
        throw NoDisplay("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    // SDL turns SIGINT and SIGTERM into a quit event, so they end the program as closing the
    // window does.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw NoDisplay(std::string("no display: ") + SDL_GetError());
    }
    // Held as a string because the message below still needs the name after SDL_Quit.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (driver == "offscreen" || driver == "dummy") {
        // The destructor does not run when the constructor throws, so SDL is shut down here.
        SDL_Quit();
        throw NoDisplay("no display: SDL found only its " + driver + " video driver");
    }
}

// SDL_Quit ends all subsystems, whoever started them, so windows and audio devices must be gone by
// now.
SdlVideo::~SdlVideo() { SDL_Quit(); }

PlayWindow::PlayWindow(EditorWindow& editor, const char* title) : editor_(editor) {
    const UIKit::CGSize size = editor.size();
    window_ =
        SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(std::ceil(size.width)),
                         static_cast<int>(std::ceil(size.height)), SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ == nullptr) {
        // Copied before the window is destroyed, since that call can replace SDL's error text.
        const std::string reason = SDL_GetError();
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        throw NoDisplay("no display to show the editor on: " + reason);
    }
    SDL_StartTextInput();
    fitEditor();
}

PlayWindow::~PlayWindow() {
    SDL_StopTextInput();
    // A texture belongs to its renderer and the renderer to its window, so they go in that order.
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void PlayWindow::fitEditor() {
    int pixelWidth = 0, pixelHeight = 0, windowWidth = 0, windowHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // On a high-density display a window 800 units wide may have 1600 pixels, which gives 2. Mouse
    // positions come in window units, the placement works in pixels.
    pixelsPerWindowUnit_ = windowWidth > 0 ? double(pixelWidth) / windowWidth : 1.0;
    // The window's first size is the editor's, rounded up to whole pixels: that is scale 1.
    placement_ = EditorPlacement(editor_.size(), pixelWidth, pixelHeight);
    const int width = placement_.frame.width, height = placement_.frame.height;
    // A texture cannot be resized, so a new frame size needs a new one; otherwise the old one is
    // kept.
    if (texture_ == nullptr || width != textureWidth_ || height != textureHeight_) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        // Cairo's RGB24 is SDL's XRGB8888.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        textureWidth_ = width;
        textureHeight_ = height;
    }
    // The placement may have changed even if the texture did not, so the next present must show it
    // again.
    shown_ = false;
}

void PlayWindow::present() {
    // A resize can change the scale while the editor itself has nothing new to draw.
    const bool redraw = editor_.needsDrawing() || editor_.frameScale() != placement_.scale;
    if (redraw) {
        const PixelRect changed = editor_.draw(placement_.scale);
        if (!changed.empty() && texture_ != nullptr) {
            cairo_surface_t* frame = editor_.frame();
            const int stride = cairo_image_surface_get_stride(frame);
            // Address of the changed area's top left pixel, at 4 bytes a pixel: with a stride of
            // 3200, x 10 and y 2 lie 6440 bytes in. Rows stay a full stride apart, so only the
            // changed area is uploaded.
            const unsigned char* pixels = cairo_image_surface_get_data(frame) + changed.y * stride + changed.x * 4;
            const SDL_Rect area{changed.x, changed.y, changed.width, changed.height};
            SDL_UpdateTexture(texture_, &area, pixels, stride);
            shown_ = false;
        }
    }
    if (shown_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // SDL does not keep the back buffer after a present, so the whole window is painted again even
    // for a small change. Clearing blackens what the frame leaves uncovered.
    SDL_RenderClear(renderer_);
    const SDL_Rect placed{placement_.frame.x, placement_.frame.y, textureWidth_, textureHeight_};
    SDL_RenderCopy(renderer_, texture_, nullptr, &placed);
    SDL_RenderPresent(renderer_);
    shown_ = true;
}

UIKit::CGPoint PlayWindow::pointAt(int x, int y) const {
    return placement_.pointAt(x * pixelsPerWindowUnit_, y * pixelsPerWindowUnit_);
}

UIKit::CGPoint PlayWindow::pointAtTouch(float x, float y) const {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // SDL gives touch positions as fractions of the window: 0.5 across 800 units is 400.
    return pointAt(static_cast<int>(std::lround(x * windowWidth)), static_cast<int>(std::lround(y * windowHeight)));
}

void PlayWindow::fingerDown(int finger, UIKit::CGPoint point) { editor_.window().fingerDown(finger, point); }

void PlayWindow::fingerUp(int finger) { editor_.window().fingerUp(finger); }

// Does nothing when no finger is held, so callers need not check first.
void PlayWindow::liftHeldFinger() {
    if (!heldDown_) return;
    fingerUp(HELD_FINGER);
    heldDown_ = false;
    heldFollowsMouse_ = false;
}

bool PlayWindow::handle(const SDL_Event& event) {
    UIKit::UIWindow& window = editor_.window();
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) return false;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fitEditor();
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED) shown_ = false;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                window.cancelAllTouches();
                // The window has just cancelled these touches; forgetting them keeps a later
                // release or move from acting on a finger that is no longer down.
                mouseDown_ = heldDown_ = heldFollowsMouse_ = false;
                for (auto& touch : touchFingers_) touch.reset();
            }
            return true;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under this id; they are handled as fingers
            // below and would otherwise count twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            // Ctrl or Alt with a click puts down the held finger. While it stays down, the next
            // click is the mouse finger even with the key still pressed, so a pinch takes two
            // clicks.
            if (secondFingerModifier(SDL_GetModState()) && !heldDown_) {
                fingerDown(HELD_FINGER, pointAt(event.button.x, event.button.y));
                heldDown_ = heldFollowsMouse_ = true;
            } else if (!mouseDown_) {
                fingerDown(MOUSE_FINGER, pointAt(event.button.x, event.button.y));
                mouseDown_ = true;
            }
            return true;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            if (heldFollowsMouse_) window.fingerMove(HELD_FINGER, pointAt(event.motion.x, event.motion.y));
            if (mouseDown_) window.fingerMove(MOUSE_FINGER, pointAt(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            if (heldFollowsMouse_) {
                heldFollowsMouse_ = false;
                // With the key still pressed the finger stays where it was left, until the key
                // goes up. If the key went first, it lifts now.
                if (!secondFingerModifier(SDL_GetModState())) liftHeldFinger();
            } else if (mouseDown_) {
                fingerUp(MOUSE_FINGER);
                mouseDown_ = false;
            }
            return true;
        case SDL_KEYUP:
            // While the button still drags the held finger, releasing the key leaves it down; the
            // button's release then lifts it.
            if (!secondFingerModifier(SDL_GetModState()) && !heldFollowsMouse_) liftHeldFinger();
            return true;
        case SDL_KEYDOWN:
            if (UIKit::UIKeyInput* input = typingTarget()) {
                const SDL_Keycode key = event.key.keysym.sym;
                // SDL sends no text input for Return and Backspace, so they are taken from the key
                // itself.
                if (key == SDLK_RETURN || key == SDLK_KP_ENTER) input->insertText("\n");
                if (key == SDLK_BACKSPACE) input->deleteBackward();
            }
            return true;
        case SDL_TEXTINPUT:
            if (UIKit::UIKeyInput* input = typingTarget()) input->insertText(event.text.text);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const long long id = event.tfinger.fingerId;
            // An empty slot never equals an id, so this finds only a touch that is already being
            // followed.
            auto* slot = std::find(std::begin(touchFingers_), std::end(touchFingers_), std::optional<long long>(id));
            const UIKit::CGPoint point = pointAtTouch(event.tfinger.x, event.tfinger.y);
            if (event.type == SDL_FINGERDOWN && slot == std::end(touchFingers_)) {
                // The first free slot sets the finger's number, which stays the same until the
                // touch ends: slot 1 is FIRST_TOUCH_FINGER + 1.
                slot = std::find(std::begin(touchFingers_), std::end(touchFingers_), std::nullopt);
                if (slot == std::end(touchFingers_)) return true;  // more touches than fingers
                *slot = id;
                fingerDown(FIRST_TOUCH_FINGER + int(slot - std::begin(touchFingers_)), point);
            } else if (slot != std::end(touchFingers_)) {
                const int finger = FIRST_TOUCH_FINGER + int(slot - std::begin(touchFingers_));
                if (event.type == SDL_FINGERMOTION) {
                    window.fingerMove(finger, point);
                } else {
                    fingerUp(finger);
                    slot->reset();
                }
            }
            return true;
        }
        default:
            return true;
    }
}

}  // namespace Drevik::Host
