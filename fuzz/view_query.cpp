// Reads arbitrary bytes as an editor script and looks up the view of every tapview and dragview
// line in a small window of buttons, labels, a slider and views that are not shown: a view found
// is one that is shown and matches each term of the query.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "controls/Drevik_CmndButton.hpp"
#include "host/GestureScript.hpp"
#include "host/ViewTree.hpp"
#include "platform/foundation/FoundationTypes.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UISlider.hpp"
#include "platform/ui/UIWindow.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::UIKit;
using Host::ViewQuery;

void check(bool holds) {
    if (!holds) std::abort();
}

// Views that answer each kind of term, some twice, some not shown.
std::unique_ptr<UIWindow> makeWindow() {
    // The coordinates matter to the lookups: the panel lies wholly inside this 320 by 240 window,
    // and its children are placed relative to the panel's corner at (10, 10).
    auto window = std::make_unique<UIWindow>(CGRectMake(0, 0, 320, 240));
    auto panel = std::make_shared<UIView>(CGRectMake(10, 10, 300, 200));
    panel->setTag(7);
    auto save = std::make_shared<UIButton>(CGRectMake(0, 0, 80, 30));
    save->setTitle("Save As", UIControlStateNormal);
    // The slider below has tag 12 as well, so a query for that tag alone has two shown candidates,
    // and either of them passes checkFound.
    save->setTag(12);
    auto browse = std::make_shared<Drevik_CmndButton>(CGRectMake(90, 0, 30, 30));
    browse->setImageName("cmd_browser");
    browse->setTag(-3);
    auto label = std::make_shared<UILabel>(CGRectMake(0, 40, 100, 20));
    label->setText("Cutoff");
    auto slider = std::make_shared<UISlider>(CGRectMake(0, 70, 200, 30));
    slider->setTag(12);
    slider->addTarget(nullptr, "knobChanged:", UIControlEventValueChanged);
    // This view and the next two each fail a different test in shown(): this one is hidden, faint
    // has an alpha below 0.01, and outside has a frame beyond the window's bounds.
    auto hidden = std::make_shared<UIButton>(CGRectMake(0, 110, 80, 30));
    hidden->setTitle("Hidden", UIControlStateNormal);
    hidden->setHidden(true);
    auto faint = std::make_shared<UILabel>(CGRectMake(0, 150, 80, 20));
    faint->setText("Faint");
    faint->setAlpha(0.0);
    auto outside = std::make_shared<UIButton>(CGRectMake(1000, 1000, 80, 30));
    outside->setTitle("Away", UIControlStateNormal);
    for (const auto& view : std::initializer_list<std::shared_ptr<UIView>>{save, browse, label, slider, hidden, faint})
        panel->addSubview(view);
    window->addSubview(panel);
    window->addSubview(outside);
    window->layoutWindowIfNeeded();
    return window;
}

// Walks from the view up through its superviews, since a hidden or faint ancestor hides all below
// it. Alpha is tested view by view and not multiplied: a view at 0.05 in a parent at 0.05 still
// counts as shown.
bool shown(const UIView& view, const UIWindow& window) {
    for (const UIView* up = &view; up != nullptr; up = up->superview()) {
        if (up->isHidden() || up->alpha() < 0.01) return false;
    }
    // The frame is brought into window coordinates before the comparison. The save button at (0,
    // 0) in the panel becomes (10, 10, 80, 30) and overlaps the window; partial overlap is enough,
    // but an empty frame is not.
    const CGRect frame = view.convertRectToView(view.bounds(), nullptr);
    return !CGRectIsEmpty(frame) && CGRectIntersectsRect(frame, window.bounds());
}

// What a found view must satisfy of each term; the text terms by the view's own listing.
void checkFound(const UIView& view, const ViewQuery& query) {
    Foundation::PropertyList entry;
    view.describe(entry);
    // A key that is missing or holds something other than a string reads as empty text, so a term
    // with a value fails its check instead of throwing.
    const auto text = [&](const char* key) {
        const auto found = entry.find(key);
        return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    for (const ViewQuery::Term& term : query.terms) {
        switch (term.key) {
            case ViewQuery::Key::TAG:
                check(view.tag() == term.tag);
                break;
            case ViewQuery::Key::TITLE:
                // Either key may satisfy the term, so one kind of query covers both captions and
                // label text.
                check(text("title") == term.value || text("text") == term.value);
                break;
            case ViewQuery::Key::IMAGE:
                check(text("imageName") == term.value);
                break;
            case ViewQuery::Key::CLASS: {
                const auto* type = UIClassRegistry::shared().classOf(view);
                check(type != nullptr && UIClassRegistry::shared().inheritsFrom(*type, term.value));
                break;
            }
            case ViewQuery::Key::ACTION:
                // Only the presence of the entry is tested here; the term's value is not compared.
                check(entry.contains("actions"));
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and kept for later ones, so a lookup must leave the views unchanged
    // or results would depend on earlier inputs.
    static const std::unique_ptr<UIWindow> window = makeWindow();
    Host::GestureScript script;
    try {
        script = Host::parseGestureScript(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const Host::ScriptError&) {
        return 0;
    }
    for (const Host::ScriptLine& line : script.lines) {
        const ViewQuery* query = nullptr;
        if (const auto* tap = std::get_if<Host::Script::TapView>(&line.command)) query = &tap->query;
        if (const auto* drag = std::get_if<Host::Script::DragView>(&line.command)) query = &drag->query;
        // Commands other than the two view commands carry no query to look up and are passed over.
        if (query == nullptr) continue;
        UIView* found = Host::findShownView(*window, *query);
        // Finding nothing is accepted, so the checks run one way: they prove that a found view
        // fits, not that a fitting view is found.
        if (found == nullptr) continue;
        check(shown(*found, *window));
        checkFound(*found, *query);
    }
    return 0;
}
