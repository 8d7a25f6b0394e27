/*
 * Builds a table as the controller's view, wires the controller in as data source and delegate,
 * and reloads or deselects rows as the view is about to appear.
 */
#include "platform/ui/UITableViewController.hpp"

namespace Drevik::UIKit {

UITableViewController::UITableViewController(UITableViewStyle style) : style_(style) {}

UITableViewController::~UITableViewController() = default;

// The cast is unchecked, so a subclass that overrides loadView must still set a UITableView as the
// view.
UITableView& UITableViewController::tableView() { return static_cast<UITableView&>(*view()); }

void UITableViewController::loadView() {
    auto table = std::make_shared<UITableView>(CGRectMake(0, 0, 320, 480), style_);
    table->setDataSource(this);
    table->setDelegate(this);
    setView(table);
}

void UITableViewController::viewWillAppear(bool animated) {
    UIViewController::viewWillAppear(animated);
    UITableView& table = tableView();
    if (!hasAppeared_) {
        // Nothing here clears the flag again, so data that changes later needs its own reloadData.
        hasAppeared_ = true;
        table.reloadData();
    } else if (clearsSelectionOnViewWillAppear_) {
        for (const NSIndexPath& row : table.indexPathsForSelectedRows()) table.deselectRowAtIndexPath(row, animated);
    }
}

NSInteger UITableViewController::numberOfRowsInSection(UITableView& /*tableView*/, NSInteger /*section*/) { return 0; }

// A subclass that reports rows must override this too, as there is no cell to give here.
std::shared_ptr<UITableViewCell> UITableViewController::cellForRowAtIndexPath(UITableView& /*tableView*/,
                                                                              const NSIndexPath& /*indexPath*/) {
    return nullptr;
}

}  // namespace Drevik::UIKit
