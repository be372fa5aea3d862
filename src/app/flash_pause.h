#pragma once
// A pause of the flashing around a command that opens a dialog: the map stands still while the
// dialog is open and while the command works, then flashes again when the option is on and the
// level on screen can be shown.
#include <QTimer>
#include <functional>

class FlashPause {
public:
    FlashPause(QTimer& timer, std::function<void()> restart) : restart_(std::move(restart)) { timer.stop(); }
    ~FlashPause() { restart_(); }
    FlashPause(const FlashPause&) = delete;
    FlashPause& operator=(const FlashPause&) = delete;

private:
    std::function<void()> restart_;
};
