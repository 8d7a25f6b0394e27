#include "lv2/PluginEditor.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "lv2/PluginInstance.hpp"
#include "platform/foundation/NSThread.hpp"
#include "platform/ui/UIKeyInput.hpp"
#include "platform/ui/UIResponder.hpp"
#include "platform/ui/UIWindow.hpp"

// Xlib's macros (Status, Bool, None, ...) would clash with the names above.
#include <cairo-xlib.h>
#include <cairo.h>
#include <X11/keysym.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace Drevik::Lv2 {
namespace {

// The instances whose editor is open: a view controller shows in one window at a time.
// Main thread.
std::set<const PluginInstance*>& instancesShown() {
    static std::set<const PluginInstance*> shown;
    return shown;
}

// The smallest the window is offered to the desktop at, in pixels.
constexpr int SMALLEST_SIDE = 120;

UIKit::UIKeyInput* typingTarget() {
    return dynamic_cast<UIKit::UIKeyInput*>(UIKit::UIResponder::currentFirstResponder());
}

}  // namespace

PluginEditor::PluginEditor(const PluginInstance& instance, std::uintptr_t parentWindow, double scale)
    : instance_(instance) {
    const Foundation::MainThreadScope mainThread;
    if (instancesShown().contains(&instance)) throw NoEditor("the instance shows its editor already");
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) throw NoEditor("no X display to show the editor on");

    try {
        const auto controller = instance.instrument().viewController().sharedAs<UIKit::UIViewController>();
        editor_ = std::make_unique<Host::EditorWindow>(controller, controller->preferredContentSize());
    } catch (...) {
        XCloseDisplay(display_);
        throw;
    }
    const UIKit::CGSize size = editor_->size();
    if (!(scale > 0.0 && scale <= 8.0)) scale = 1.0;
    width_ = std::max(1, static_cast<int>(std::ceil(size.width * scale - 1e-9)));
    height_ = std::max(1, static_cast<int>(std::ceil(size.height * scale - 1e-9)));

    const int screen = DefaultScreen(display_);
    const Window parent = parentWindow != 0 ? Window(parentWindow) : RootWindow(display_, screen);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display_, screen);
    attributes.border_pixel = BlackPixel(display_, screen);
    attributes.colormap = DefaultColormap(display_, screen);
    attributes.event_mask =
        ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | KeyPressMask;
    window_ = XCreateWindow(display_, parent, 0, 0, unsigned(width_), unsigned(height_), 0,
                            DefaultDepth(display_, screen), InputOutput, DefaultVisual(display_, screen),
                            CWBackPixel | CWBorderPixel | CWColormap | CWEventMask, &attributes);
    // The size a host's wrapper gives the window at first, and the least it may give it.
    XSizeHints hints{};
    hints.flags = PBaseSize | PMinSize;
    hints.base_width = width_;
    hints.base_height = height_;
    hints.min_width = std::min(width_, SMALLEST_SIDE);
    hints.min_height = std::min(height_, SMALLEST_SIDE);
    XSetWMNormalHints(display_, window_, &hints);
    if (parentWindow == 0) {
        XStoreName(display_, window_, "Drevik");
        Atom close = XInternAtom(display_, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display_, window_, &close, 1);
        closeMessage_ = close;
    }
    target_ = cairo_xlib_surface_create(display_, window_, DefaultVisual(display_, screen), width_, height_);
    fit(width_, height_);
    XMapRaised(display_, window_);
    XFlush(display_);
    instancesShown().insert(&instance);
}

PluginEditor::~PluginEditor() {
    const Foundation::MainThreadScope mainThread;
    instancesShown().erase(&instance_);
    editor_.reset();
    cairo_surface_destroy(target_);
    XDestroyWindow(display_, window_);
    XCloseDisplay(display_);
}

bool PluginEditor::idle() {
    const Foundation::MainThreadScope mainThread;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        handle(event);
    }
    runMainThreadTurn(place_, 0.0);
    if (!closed_) present();
    return !closed_;
}

void PluginEditor::resize(int width, int height) {
    const Foundation::MainThreadScope mainThread;
    if (width <= 0 || height <= 0) return;
    XResizeWindow(display_, window_, unsigned(width), unsigned(height));
    XFlush(display_);
}

void PluginEditor::fit(int width, int height) {
    width_ = width;
    height_ = height;
    cairo_xlib_surface_set_size(target_, width, height);
    placement_ = Host::EditorPlacement(editor_->size(), width, height);
    shown_ = false;
}

void PluginEditor::handle(const XEvent& event) {
    UIKit::UIWindow& window = editor_->window();
    switch (event.type) {
        case Expose:
            if (event.xexpose.count == 0) shown_ = false;
            break;
        case ConfigureNotify:
            if (event.xconfigure.window == window_ &&
                (event.xconfigure.width != width_ || event.xconfigure.height != height_)) {
                fit(event.xconfigure.width, event.xconfigure.height);
            }
            break;
        case UnmapNotify:
            // A finger the window can no longer let go.
            window.cancelAllTouches();
            mouseDown_ = false;
            break;
        case ButtonPress:
            if (event.xbutton.button != Button1 || mouseDown_) break;
            // A click makes this editor the one that takes typing.
            window.makeKeyAndVisible();
            XSetInputFocus(display_, window_, RevertToParent, event.xbutton.time);
            window.fingerDown(0, placement_.pointAt(event.xbutton.x, event.xbutton.y));
            mouseDown_ = true;
            break;
        case MotionNotify:
            if (mouseDown_) window.fingerMove(0, placement_.pointAt(event.xmotion.x, event.xmotion.y));
            break;
        case ButtonRelease:
            if (event.xbutton.button != Button1 || !mouseDown_) break;
            window.fingerMove(0, placement_.pointAt(event.xbutton.x, event.xbutton.y));
            window.fingerUp(0);
            mouseDown_ = false;
            break;
        case KeyPress:
            type(event);
            break;
        case ClientMessage:
            if (closeMessage_ != 0 && static_cast<unsigned long>(event.xclient.data.l[0]) == closeMessage_) {
                window.cancelAllTouches();
                mouseDown_ = false;
                closed_ = true;
            }
            break;
        default:
            break;
    }
}

void PluginEditor::type(const XEvent& event) {
    UIKit::UIKeyInput* input = typingTarget();
    if (input == nullptr) return;
    char text[32];
    KeySym key = NoSymbol;
    XKeyEvent press = event.xkey;
    const int length = XLookupString(&press, text, sizeof text - 1, &key, nullptr);
    if (key == XK_Return || key == XK_KP_Enter) {
        input->insertText("\n");
    } else if (key == XK_BackSpace) {
        input->deleteBackward();
    } else if (length > 0 && static_cast<unsigned char>(text[0]) >= 0x20 && text[0] != 0x7f) {
        input->insertText(std::string(text, std::size_t(length)));
    }
}

void PluginEditor::present() {
    const bool redraw = editor_->needsDrawing() || editor_->frameScale() != placement_.scale;
    const Host::PixelRect changed = redraw ? editor_->draw(placement_.scale) : Host::PixelRect{};
    if (shown_ && changed.empty()) return;
    cairo_t* cairo = cairo_create(target_);
    if (!shown_) {
        cairo_set_source_rgb(cairo, 0.0, 0.0, 0.0);
        cairo_paint(cairo);
        cairo_rectangle(cairo, placement_.frame.x, placement_.frame.y, placement_.frame.width, placement_.frame.height);
    } else {
        cairo_rectangle(cairo, placement_.frame.x + changed.x, placement_.frame.y + changed.y, changed.width,
                        changed.height);
    }
    cairo_set_source_surface(cairo, editor_->frame(), placement_.frame.x, placement_.frame.y);
    cairo_fill(cairo);
    cairo_destroy(cairo);
    cairo_surface_flush(target_);
    XFlush(display_);
    shown_ = true;
}

}  // namespace Drevik::Lv2
