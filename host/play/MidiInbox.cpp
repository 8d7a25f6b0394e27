/*
 * Copies a message into its sender's lane, so the caller's bytes may go once post returns.
 */
#include "host/play/MidiInbox.hpp"

#include <algorithm>

namespace Drevik::Host {

bool MidiInbox::post(Sender sender, std::span<const std::uint8_t> message, std::int64_t nanoseconds) {
    // An entry holds three bytes; a message refused here is not counted as dropped.
    if (message.empty() || message.size() > 3) return false;
    Message entry;
    entry.nanoseconds = nanoseconds;
    std::copy(message.begin(), message.end(), entry.bytes);
    entry.length = static_cast<std::uint8_t>(message.size());
    if (lanes_[static_cast<int>(sender)].queue.push(entry)) return true;
    dropped_.fetch_add(1, std::memory_order_relaxed);
    return false;
}

}  // namespace Drevik::Host
