#ifndef DREVIK_HOST_EDITORWINDOW_HPP
#define DREVIK_HOST_EDITORWINDOW_HPP

#include <filesystem>
#include <memory>

#include "platform/ui/CGGeometry.hpp"
#include "platform/ui/UIImage.hpp"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;

namespace Drevik::UIKit {
class CGContext;
class UIViewController;
class UIWindow;
}  // namespace Drevik::UIKit

namespace Drevik::Host {

// A part of a frame, in pixels.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The window a host shows the extension's view controller in, as drevik ui and drevik play show
// it: the controller is the window's root, so its view fills the window and whatever it presents
// covers it, and the window is the key window. Where no view draws, the window is black, as a
// screen is.
//
// Drawing keeps a frame of the window's pixels at a scale: draw() lays the window out and draws
// again only the part views asked to be drawn (all of it when the scale changes). Main thread.
class EditorWindow {
public:
    // The size in points; the controller's view is loaded here when it is not yet.
    EditorWindow(const std::shared_ptr<UIKit::UIViewController>& controller, UIKit::CGSize size);
    ~EditorWindow();
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    UIKit::UIWindow& window() const { return *window_; }
    UIKit::CGSize size() const;

    // Whether a view asked to be laid out or drawn since the frame was last drawn.
    bool needsDrawing() const;
    // Brings the frame up to date at the scale and answers the part of it that was drawn.
    PixelRect draw(double scale);
    // The frame: opaque 32-bit pixels (Cairo's RGB24), none before the first draw.
    cairo_surface_t* frame() const { return frame_; }
    double frameScale() const { return frameScale_; }

    // A picture of the whole window at the scale, drawn afresh (the frame stays as it is).
    std::shared_ptr<UIKit::UIImage> picture(double scale);

private:
    // Places the views of presented controllers that were presented before the root's view was
    // in the window.
    void showPresentedControllers();
    static void drawWindow(UIKit::UIWindow& window, cairo_t* cairo, double scale);

    std::shared_ptr<UIKit::UIWindow> window_;
    cairo_surface_t* frame_ = nullptr;
    double frameScale_ = 0.0;
};

// Where a window of that many pixels shows the editor: at the largest scale at which the whole
// editor fits (its size rounded up to whole pixels is scale 1; never below 0.05), centred, as the
// main screen's container fits its content.
struct EditorPlacement {
    EditorPlacement() = default;
    EditorPlacement(UIKit::CGSize editor, int windowWidth, int windowHeight);

    // The editor's point under a pixel of the window.
    UIKit::CGPoint pointAt(double x, double y) const { return {(x - frame.x) / scale, (y - frame.y) / scale}; }

    double scale = 1.0;
    PixelRect frame;  // where the editor's frame goes in the window
};

class TemporaryOutputFile;

// Writes the picture into the output as a PNG file (committing it is the caller's part); FileError
// on failure.
void writePng(const UIKit::UIImage& picture, TemporaryOutputFile& output);

}  // namespace Drevik::Host

#endif
