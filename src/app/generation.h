#pragma once

// A count of runs of a handler that lets events run (a modal dialog, processEvents while a list
// fills). A run takes a ticket when it starts; after the events it asks whether a newer run
// started meanwhile, and if so leaves the rest of the work to that one. Which handlers of the
// main window do this is listed beside its generations in main_window.h.
class Generation {
public:
    using Ticket = unsigned;

    // A new run: every earlier ticket is overtaken from now on.
    Ticket Start() { return ++latest_; }
    // The newest ticket, for a caller that waits on others' runs without starting one.
    Ticket Latest() const { return latest_; }
    bool Overtaken(Ticket ticket) const { return ticket != latest_; }

private:
    Ticket latest_ = 0; // wraps after 2^32 runs, long after any ticket still waits
};
