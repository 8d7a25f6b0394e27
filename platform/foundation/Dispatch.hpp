#ifndef DREVIK_PLATFORM_FOUNDATION_DISPATCH_HPP
#define DREVIK_PLATFORM_FOUNDATION_DISPATCH_HPP

#include <cstdint>
#include <functional>

namespace Drevik::Foundation {

// The dispatch calls the system makes, over the main run loop. The main queue is the only queue.
struct dispatch_queue_s;
using dispatch_queue_t = dispatch_queue_s*;
using dispatch_block_t = std::function<void()>;
// Nanoseconds on the main run loop's clock; DISPATCH_TIME_NOW stands for the moment of the call.
using dispatch_time_t = std::uint64_t;

inline constexpr dispatch_time_t DISPATCH_TIME_NOW = 0;
inline constexpr std::int64_t NSEC_PER_SEC = 1000000000;

dispatch_queue_t dispatch_get_main_queue();

// Any thread, the render thread included: the block is copied into the queue (this allocates).
void dispatch_async(dispatch_queue_t queue, dispatch_block_t block);

dispatch_time_t dispatch_time(dispatch_time_t when, std::int64_t deltaNanoseconds);
void dispatch_after(dispatch_time_t when, dispatch_queue_t queue, dispatch_block_t block);

}  // namespace Drevik::Foundation

#endif
