#ifndef DREVIK_TESTS_SCREENS_SURFACESCREEN_HPP
#define DREVIK_TESTS_SCREENS_SURFACESCREEN_HPP

#include <memory>
#include <string>
#include <vector>

#include "controls/Drevik_Control.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/Drevik_ViewController.hpp"
#include "screens/EditorSurfaceView.hpp"

namespace Drevik::Test {

// Stands in for the product's main screen in the tests of the editor surface: a bound screen
// whose view shows the surface made for its core at the window's top left, and which answers the
// actions the surface's selectors, copy buttons and type pictures send up the responder chain by
// noting each with its sender.
class SurfaceScreen : public Drevik_ViewController {
public:
    // One action that reached the screen.
    struct Sent {
        std::string selector;
        UIKit::UIControl* sender;
        float value;  // the sender's, for a kit control
    };

    SurfaceScreen(const std::shared_ptr<Drevik_Core>& core, UIKit::NSInteger idiom, bool isPlugin)
        : Drevik_ViewController(core), idiom_(idiom), isPlugin_(isPlugin) {}

    // Every action an editor surface sends.
    static std::vector<std::string> surfaceActions() {
        return {"actionToggleOsc:",
                "actionToggleEnv:",
                "actionToggleLfo:",
                "actionToggleFilter:",
                "actionCopyOscParam:",
                "actionCopyEnvParam:",
                "actionCopyLfoParam:",
                "actionCopyFilterParam:",
                "actionShowOscItemSelector:",
                "actionShowNoiseItemSelector:",
                "actionShowFilterItemSelector:",
                "actionShowRouterItemSelector:"};
    }

    // Makes the surface's actions known, so its files load; once is enough, again changes nothing.
    static void registerClass() {
        auto builder =
            UIKit::UIClassRegistry::shared().add<SurfaceScreen>("TestSurfaceScreen", "Drevik_ViewController");
        registerActions(builder, std::make_integer_sequence<int, 12>());
    }

    void loadView() override {
        auto root = std::make_shared<UIKit::UIView>(UIKit::CGRectMake(0, 0, 1024, 573));
        if (const std::shared_ptr<Drevik_Core> core = this->core()) {
            surface = EditorSurfaceView::createInstanceFor(idiom_, isPlugin_, *core);
        }
        if (surface) root->addSubview(surface);
        setView(root);
    }

    std::shared_ptr<EditorSurfaceView> surface;
    std::vector<Sent> sent;

private:
    template <int Index>
    void note(UIKit::UIControl* sender) {
        const auto* control = dynamic_cast<const Drevik_Control*>(sender);
        sent.push_back({surfaceActions()[Index], sender, control ? control->value() : 0.0f});
    }

    template <int... Index>
    static void registerActions(UIKit::UIClassRegistry::Builder<SurfaceScreen>& builder,
                                std::integer_sequence<int, Index...>) {
        (builder.action(surfaceActions()[Index], &SurfaceScreen::note<Index>), ...);
    }

    const UIKit::NSInteger idiom_;
    const bool isPlugin_;
};

}  // namespace Drevik::Test

#endif
