#ifndef DREVIK_PLATFORM_UI_CELLREUSE_HPP
#define DREVIK_PLATFORM_UI_CELLREUSE_HPP

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/NSIndexPath.hpp"

namespace Drevik::UIKit {

// The cells of a table or a collection: those that show, by index path, and those given back for
// reuse, by reuse identifier (a cell without one is let go). Cell has reuseIdentifier() and
// prepareForReuse(). Main thread only.
template <class Cell>
class CellReuse {
public:
    using Shown = std::map<NSIndexPath, std::shared_ptr<Cell>>;

    Shown& shown() { return shown_; }
    const Shown& shown() const { return shown_; }

    Cell* cellAt(const NSIndexPath& indexPath) const {
        const auto found = shown_.find(indexPath);
        return found == shown_.end() ? nullptr : found->second.get();
    }
    std::optional<NSIndexPath> indexPathOf(const Cell& cell) const {
        for (const auto& [indexPath, held] : shown_) {
            if (held.get() == &cell) return indexPath;
        }
        return std::nullopt;
    }
    // In index order.
    std::vector<Cell*> cells() const {
        std::vector<Cell*> cells;
        for (const auto& [indexPath, cell] : shown_) cells.push_back(cell.get());
        return cells;
    }
    std::vector<NSIndexPath> indexPaths() const {
        std::vector<NSIndexPath> paths;
        for (const auto& [indexPath, cell] : shown_) paths.push_back(indexPath);
        return paths;
    }

    // Gives back every shown cell that is not wanted (all of them for none), off its superview.
    void keepOnly(const std::set<NSIndexPath>& wanted) {
        for (auto entry = shown_.begin(); entry != shown_.end();) {
            if (wanted.count(entry->first)) {
                ++entry;
                continue;
            }
            entry->second->removeFromSuperview();
            if (!entry->second->reuseIdentifier().empty()) {
                reusable_[entry->second->reuseIdentifier()].push_back(entry->second);
            }
            entry = shown_.erase(entry);
        }
    }
    // A cell given back under the identifier, prepared for reuse; none when there is none.
    std::shared_ptr<Cell> dequeue(const std::string& identifier) {
        const auto pool = reusable_.find(identifier);
        if (pool == reusable_.end() || pool->second.empty()) return nullptr;
        std::shared_ptr<Cell> cell = std::move(pool->second.back());
        pool->second.pop_back();
        cell->prepareForReuse();
        return cell;
    }

private:
    Shown shown_;
    std::map<std::string, std::vector<std::shared_ptr<Cell>>> reusable_;
};

}  // namespace Drevik::UIKit

#endif
