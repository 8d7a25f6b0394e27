#ifndef DREVIK_PLATFORM_UI_UITABLEVIEWCONTROLLER_HPP
#define DREVIK_PLATFORM_UI_UITABLEVIEWCONTROLLER_HPP

#include "platform/ui/UITableView.hpp"
#include "platform/ui/UIViewController.hpp"

namespace Drevik::UIKit {

// A controller whose view is a table that it feeds and hears: it is the table's data source and
// delegate (no rows until a subclass says otherwise). The table reloads the first time the view
// is about to appear; later appearances deselect its rows unless told not to. Main thread only.
class UITableViewController : public UIViewController, public UITableViewDataSource, public UITableViewDelegate {
public:
    explicit UITableViewController(UITableViewStyle style = UITableViewStyle::Plain);
    ~UITableViewController() override;

    // The view, loaded first when it is not yet.
    UITableView& tableView();
    bool clearsSelectionOnViewWillAppear() const { return clearsSelectionOnViewWillAppear_; }
    void setClearsSelectionOnViewWillAppear(bool clears) { clearsSelectionOnViewWillAppear_ = clears; }

    void loadView() override;
    void viewWillAppear(bool animated) override;

    NSInteger numberOfRowsInSection(UITableView& tableView, NSInteger section) override;
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(UITableView& tableView,
                                                           const NSIndexPath& indexPath) override;

private:
    UITableViewStyle style_;
    bool clearsSelectionOnViewWillAppear_ = true;
    bool hasAppeared_ = false;
};

}  // namespace Drevik::UIKit

#endif
