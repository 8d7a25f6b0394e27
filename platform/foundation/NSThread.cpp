#include "platform/foundation/NSThread.hpp"

#include <unistd.h>

namespace Drevik::Foundation {

bool NSThread::isMainThread() { return ::gettid() == ::getpid(); }

}  // namespace Drevik::Foundation
