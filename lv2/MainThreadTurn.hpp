#ifndef DREVIK_LV2_MAINTHREADTURN_HPP
#define DREVIK_LV2_MAINTHREADTURN_HPP

namespace Drevik::Lv2 {

// The instrument's main thread inside a host. A plug-in gets no turn of its host's own main loop,
// so the host threads that call into the plug-in play the part in turn (Foundation::
// MainThreadScope): the calls that make, free or restore an instance, and the host's worker
// thread, which each instance asks for a turn about every 10 ms of audio from its run() calls.
// Every instance in the process shares the one main run loop, and the loop's clock follows the
// wall clock from turn to turn, whoever takes it.
//
// A turn on the calling host thread: posted work and the timers that fell due since the last
// turn of any instance.
void runMainThreadTurn();

}  // namespace Drevik::Lv2

#endif
