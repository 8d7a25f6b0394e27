#include "lv2/PluginEditor.hpp"

#include <dlfcn.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <set>

#include "host/InstrumentHost.hpp"
#include "lv2/PluginInstance.hpp"
#include "painter/Drevik_Painter.hpp"
#include "painter/Painter.hpp"
#include "platform/foundation/NSThread.hpp"
#include "platform/ui/UIKeyInput.hpp"
#include "platform/ui/UIResponder.hpp"
#include "platform/ui/UIWindow.hpp"

// Xlib's macros (Status, Bool, None, ...) would clash with the names above.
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

// The editor's toolkit and look keep objects for the rest of the process once they are used; the
// plug-in's binary must then stay loaded when the host lets go of its last instance.
void keepTheBinaryLoaded() {
    Dl_info binary{};
    if (dladdr(reinterpret_cast<void*>(&keepTheBinaryLoaded), &binary) != 0 && binary.dli_fname != nullptr) {
        dlopen(binary.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

// The smallest the window is offered to the desktop at, in pixels.
constexpr int SMALLEST_SIDE = 120;

// What a view controller needs to show its editor, which no instance has before one opens (so an
// instance never opened renders as it did alone): the main screen, made when the controller's view
// loads, and the product's look over the controller's core, as over every core made afterwards.
// Main thread.
void showTheEditorOf(Drevik_Plugin_AUViewController& controller) {
    static bool installed = false;
    if (!installed) {
        Host::showEditorOfEveryInstrument();
        keepTheBinaryLoaded();
        installed = true;
    }
    Drevik_Painter::setImplimatation(std::make_shared<Painter>(controller.core()));
}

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
    const int screen = DefaultScreen(display_);
    XVisualInfo found{};
    if (!XMatchVisualInfo(display_, screen, 24, TrueColor, &found) || found.red_mask != 0xFF0000 ||
        found.green_mask != 0xFF00 || found.blue_mask != 0xFF) {
        XCloseDisplay(display_);
        throw NoEditor("the X display has no 24-bit true-colour visual");
    }
    visual_ = found.visual;

    try {
        showTheEditorOf(instance.instrument().viewController());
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

    const Window parent = parentWindow != 0 ? Window(parentWindow) : RootWindow(display_, screen);
    Visual* visual = found.visual;
    colormap_ = XCreateColormap(display_, RootWindow(display_, screen), visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = 0;  // black
    attributes.border_pixel = 0;
    attributes.colormap = colormap_;
    attributes.event_mask =
        ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | ButtonMotionMask | KeyPressMask;
    window_ = XCreateWindow(display_, parent, 0, 0, unsigned(width_), unsigned(height_), 0, 24, InputOutput, visual,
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
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    fit(width_, height_);
    XMapRaised(display_, window_);
    // The host takes the window by its id on a connection of its own: it must exist on the server
    // before the id is handed over.
    XSync(display_, False);
    instancesShown().insert(&instance);
}

PluginEditor::~PluginEditor() {
    const Foundation::MainThreadScope mainThread;
    instancesShown().erase(&instance_);
    editor_.reset();
    XFreeGC(display_, gc_);
    XDestroyWindow(display_, window_);
    XFreeColormap(display_, colormap_);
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
    cairo_surface_t* frame = editor_->frame();
    const int frameWidth = cairo_image_surface_get_width(frame), frameHeight = cairo_image_surface_get_height(frame);
    const Host::PixelRect part = shown_ ? changed : Host::PixelRect{0, 0, frameWidth, frameHeight};
    // Cairo's RGB24 is the 32-bit pixel of a 24-bit true-colour visual, in this machine's order.
    XImage* image = XCreateImage(display_, static_cast<Visual*>(visual_), 24, ZPixmap, 0,
                                 reinterpret_cast<char*>(cairo_image_surface_get_data(frame)), unsigned(frameWidth),
                                 unsigned(frameHeight), 32, cairo_image_surface_get_stride(frame));
    if (image == nullptr) return;
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    // The background, black, around the frame.
    if (!shown_) XClearWindow(display_, window_);
    XPutImage(display_, window_, gc_, image, part.x, part.y, placement_.frame.x + part.x, placement_.frame.y + part.y,
              unsigned(part.width), unsigned(part.height));
    image->data = nullptr;  // the frame's
    XDestroyImage(image);
    XFlush(display_);
    shown_ = true;
}

}  // namespace Drevik::Lv2
