/*
 * Hosts a view controller in a window of its own and renders that window with Cairo. The
 * constructor installs the controller and places what it already presents, then lays out. draw()
 * keeps one cached frame and repaints just the dirty part, while picture() renders everything to a
 * separate surface; both lay out first and share drawWindow. The window's dirty region links views
 * to draw(), which clears it once the frame is current.
 */
#include "host/EditorWindow.hpp"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "host/FileError.hpp"
#include "host/TemporaryOutputFile.hpp"
#include "platform/ui/CGContext.hpp"
#include "platform/ui/UIGraphicsImageContext.hpp"
#include "platform/ui/UIViewController.hpp"
#include "platform/ui/UIViewRenderer.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::Host {
namespace {

// Rounds up so a partly covered pixel counts. The small tolerance absorbs floating point noise:
// 100 * 1.1 comes out just above 110 and would otherwise give 111.
int pixels(double points, double scale) { return static_cast<int>(std::ceil(points * scale - 1e-9)); }

// Cairo calls this from C code, so a FileError is turned into a status here and writePng throws a
// new one.
cairo_status_t writeToOutput(void* closure, const unsigned char* data, unsigned int length) {
    try {
        static_cast<TemporaryOutputFile*>(closure)->write({data, length});
        return CAIRO_STATUS_SUCCESS;
    } catch (const FileError&) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

}  // namespace

// An editor of 400 by 300 in a window of 1000 by 600 gets min(2.5, 2) = 2, a frame of 800 by 600
// and x = 100. At the lowest scale the frame can exceed the window; it then starts at 0 and is cut
// off at the right or bottom.
EditorPlacement::EditorPlacement(UIKit::CGSize editor, int windowWidth, int windowHeight)
    : scale(std::max(0.05, std::min(windowWidth / std::ceil(editor.width), windowHeight / std::ceil(editor.height)))) {
    frame.width = pixels(editor.width, scale);
    frame.height = pixels(editor.height, scale);
    frame.x = std::max(0, (windowWidth - frame.width) / 2);
    frame.y = std::max(0, (windowHeight - frame.height) / 2);
}

EditorWindow::EditorWindow(const std::shared_ptr<UIKit::UIViewController>& controller, UIKit::CGSize size)
    : window_(std::make_shared<UIKit::UIWindow>(UIKit::CGRect{UIKit::CGPointZero, size})) {
    window_->makeKeyAndVisible();
    window_->setRootViewController(controller);
    // Comes before the layout so that added views are laid out in the same pass.
    showPresentedControllers();
    window_->layoutWindowIfNeeded();
}

EditorWindow::~EditorWindow() {
    // Touches are cancelled while the views are still in the window; the shared controller is then
    // detached, as it may outlive this object.
    window_->cancelAllTouches();
    window_->setRootViewController(nullptr);
    if (frame_ != nullptr) cairo_surface_destroy(frame_);
}

UIKit::CGSize EditorWindow::size() const { return window_->bounds().size; }

// Follows the chain from the root upwards, so a later presentation lands above its presenter. A
// view already in this window keeps its frame and place.
void EditorWindow::showPresentedControllers() {
    for (std::shared_ptr<UIKit::UIViewController> presenter = window_->rootViewController(); presenter;) {
        const std::shared_ptr<UIKit::UIViewController> presented = presenter->presentedViewController();
        if (!presented) break;
        const std::shared_ptr<UIKit::UIView> view = presented->view();
        if (view->window() != window_.get()) {
            view->setFrame(window_->bounds());
            window_->addSubview(view);
        }
        presenter = presented;
    }
}

bool EditorWindow::needsDrawing() const {
    return frame_ == nullptr || window_->hasDirtyRegion() || window_->hasPendingLayout();
}

void EditorWindow::drawWindow(UIKit::UIWindow& window, cairo_t* cairo, double scale) {
    cairo_set_source_rgb(cairo, 0.0, 0.0, 0.0);
    cairo_paint(cairo);
    cairo_scale(cairo, scale, scale);
    UIKit::CGContext context(cairo);
    UIKit::UIViewRenderer::drawViewHierarchy(window, context);
}

PixelRect EditorWindow::draw(double scale) {
    window_->layoutWindowIfNeeded();
    const UIKit::CGSize points = size();
    PixelRect changed{0, 0, pixels(points.width, scale), pixels(points.height, scale)};
    if (frame_ == nullptr || frameScale_ != scale) {
        if (frame_ != nullptr) cairo_surface_destroy(frame_);
        frame_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, changed.width, changed.height);
        frameScale_ = scale;
    } else if (!window_->hasDirtyRegion()) {
        return {};
    } else {
        const UIKit::CGRect dirty = UIKit::CGRectIntersection(window_->dirtyRegion(), window_->bounds());
        if (UIKit::CGRectIsNull(dirty) || UIKit::CGRectIsEmpty(dirty)) {
            // The dirty part lies outside the window. Without clearing it, needsDrawing() would
            // keep answering true with nothing to draw.
            window_->clearDirtyRegion();
            return {};
        }
        // Rounds outwards to cover partly touched pixels: at scale 1.5, a dirty x of 10.5 and
        // width of 5 become pixels 15 to 24.
        const int left = static_cast<int>(std::floor(dirty.origin.x * scale));
        const int top = static_cast<int>(std::floor(dirty.origin.y * scale));
        const int right = std::min(changed.width, pixels(dirty.origin.x + dirty.size.width, scale));
        const int bottom = std::min(changed.height, pixels(dirty.origin.y + dirty.size.height, scale));
        changed = {left, top, right - left, bottom - top};
    }
    cairo_t* cairo = cairo_create(frame_);
    cairo_rectangle(cairo, changed.x, changed.y, changed.width, changed.height);
    // drawWindow paints black and then the whole hierarchy, so this clip is what preserves the
    // rest of the frame.
    cairo_clip(cairo);
    drawWindow(*window_, cairo, scale);
    cairo_destroy(cairo);
    // Completes pending drawing before callers read the pixels directly.
    cairo_surface_flush(frame_);
    window_->clearDirtyRegion();
    return changed;
}

// Leaves the dirty region alone, so the next draw() still repaints what the views asked for.
std::shared_ptr<UIKit::UIImage> EditorWindow::picture(double scale) {
    window_->layoutWindowIfNeeded();
    const UIKit::CGSize points = size();
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixels(points.width, scale), pixels(points.height, scale));
    cairo_t* cairo = cairo_create(surface);
    drawWindow(*window_, cairo, scale);
    cairo_destroy(cairo);
    std::shared_ptr<UIKit::UIImage> image = UIKit::UIImage::imageWithCairoSurface(surface, scale);
    cairo_surface_destroy(surface);
    return image;
}

void writePng(const UIKit::UIImage& picture, TemporaryOutputFile& output) {
    if (cairo_surface_write_to_png_stream(picture.cairoSurface(), writeToOutput, &output) != CAIRO_STATUS_SUCCESS) {
        throw FileError(output.target().string() + ": cannot write the picture");
    }
}

}  // namespace Drevik::Host
