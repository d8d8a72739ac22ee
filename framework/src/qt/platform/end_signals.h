// The signals that ask a program to end: SIGTERM (a session that logs out, a service manager),
// SIGHUP (a terminal that goes away, some sessions on logout) and SIGINT (Ctrl+C in the
// terminal that started it).
#pragma once

// While the object lives, those signals end the program as Exit does instead of at once. The
// handler only notes the signal and wakes the message loop through a pipe. The loop then leaves
// every loop it runs, a modal box's too; ExitInstance writes the profile as at every end; and
// the process ends by the same signal, so that whoever sent it sees that it did.
//
// Whatever the program is doing when the signal comes is done first: a save or a profile
// write runs on the message loop's thread and never processes messages on its way, so its
// temporary file has taken the old file's name, or is gone, before the loop hears of the
// signal.
class AfxEndSignals {
public:
    AfxEndSignals();
    ~AfxEndSignals();
    AfxEndSignals(const AfxEndSignals&) = delete;
    AfxEndSignals& operator=(const AfxEndSignals&) = delete;

    // Lets the signal leave the message loops; call once the Qt application exists. A signal
    // that came earlier leaves the first loop that runs.
    void WatchFromLoop();

    // The signal that asked the program to end, or 0.
    int Received() const;

    // Ends the process by the signal that asked for it, if one did; else returns.
    void EndBySignal() const;
};
