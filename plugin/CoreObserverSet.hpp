#ifndef DREVIK_PLUGIN_COREOBSERVERSET_HPP
#define DREVIK_PLUGIN_COREOBSERVERSET_HPP

#include <set>
#include <vector>

namespace Drevik {

// The screens registered with the core for one kind of report, in address order, each once; not
// owned. Main thread only. An observer may add or remove observers while it is being called: the
// call goes on over the members as they were, skipping any removed meanwhile.
template <typename Observer>
class CoreObserverSet {
public:
    void add(Observer* observer) {
        if (observer != nullptr) members_.insert(observer);
    }
    void remove(Observer* observer) { members_.erase(observer); }
    bool contains(Observer* observer) const { return members_.count(observer) != 0; }
    std::size_t size() const { return members_.size(); }

    template <typename Call>
    void forEach(Call&& call) const {
        const std::vector<Observer*> snapshot(members_.begin(), members_.end());
        for (Observer* observer : snapshot) {
            if (contains(observer)) call(*observer);
        }
    }

private:
    std::set<Observer*> members_;
};

}  // namespace Drevik

#endif
