#pragma once

// Ends that come from outside the window: the session ending and the
// signals that ask a program to stop.

#include <functional>

class QObject;

namespace mdlMain {

// Runs `fim` in the event loop, once, when the process receives SIGTERM,
// SIGHUP or SIGINT. A signal that was ignored when the program started
// (under nohup, SIGHUP; in a background job, SIGINT) is left ignored. The
// signal handler itself only writes a byte to a pipe, which is all a
// handler may safely do. Does nothing where the platform has no such
// signals.
void aoPedidoDeFim(QObject *contexto, std::function<void()> fim);

} // namespace mdlMain
